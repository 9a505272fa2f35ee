/*
 * Checks the three ways a pending load can be called off: a cancel token that follows its parents,
 * a timer token counted on a timer thread, and a timer coroutine counted in engine frames. The
 * timer token's callback is posted to the main thread, so these tests must both let real time pass
 * and step the engine before they see it. The coroutine needs frames only, which makes its times
 * exact.
 */
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/threading/MainThreadContext.h"
#include "engine/core/Time.h"
#include "mediation/engine/session/CancelToken.h"
#include "mediation/engine/session/TimerCoroutine.h"
#include "mediation/engine/session/TimerToken.h"
#include "mediation/MediationFixture.h"

using namespace Tarnwick::Core;

namespace {

class TokensTest : public qmtest::MediationTest {
protected:
    // Frames until `done` holds, for the timer thread's post (a few ms).
    template <typename F>
    bool StepUntil(F done) {
        // Gives up after 2000 polls, at least two seconds, so a callback that does not come fails
        // the test and does not hang it.
        for (int i = 0; i < 2000 && !done(); ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
};

TEST_F(TokensTest, AParentCancelsEachChildOnceAndLateRegistrationsRunAtOnce) {
    auto parent = CancelToken::Create();
    auto other = CancelToken::Create();
    auto child = CancelToken::Create({parent, other});
    std::vector<std::string> seen;
    child->Register([&] { seen.push_back("first"); });
    child->Register([&] { seen.push_back("second"); });
    parent->Cancel();
    other->Cancel();
    // Three cancels reach the child, one from each parent and one of its own, yet each callback
    // may appear once in seen.
    child->Cancel();
    EXPECT_TRUE(child->IsCancelled());
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));
    child->Register([&] { seen.push_back("late"); });
    EXPECT_EQ(seen.back(), "late");

    auto disposed = CancelToken::Create({CancelToken::Create()});
    bool ran = false;
    disposed->Register([&] { ran = true; });
    disposed->Dispose();
    // Dispose drops the callbacks but not the token's state: this Cancel runs nothing and still
    // sets IsCancelled.
    disposed->Cancel();
    EXPECT_FALSE(ran);
    EXPECT_TRUE(disposed->IsCancelled());
}

TEST_F(TokensTest, ATimerTokenArmedOnAnotherThreadRunsOnTheMainThread) {
    std::atomic<int> runs{0};
    std::atomic<bool> onMain{false};
    TimerToken token([&] {
        onMain = Plinthar::GameServices::MainThreadContext::IsMainThread();
        ++runs;
    });
    std::thread([&] { token.CancelAfter(1); }).join();
    ASSERT_TRUE(StepUntil([&] { return runs.load() > 0; }));
    EXPECT_TRUE(onMain.load());
    EXPECT_TRUE(token.IsTimeout());
    token.CancelAfter(1);  // it timed out once; nothing more
    // A second arming would need frames, real time for the timer thread, and frames again for its
    // post, so all three are given before runs is read.
    Frames(5);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    Frames(2);
    EXPECT_EQ(runs.load(), 1);
}

TEST_F(TokensTest, ADisposedTimerTokenNeverRuns) {
    int runs = 0;
    {
        TimerToken before([&] { ++runs; });
        before.CancelAfter(1);
        before.Dispose();
        before.CancelAfter(1);
    }
    // Fired, its post on the way to the main thread, then disposed.
    TimerToken during([&] { ++runs; });
    during.CancelAfter(0);
    // This loop sleeps without stepping, so the post stays undelivered on the main thread while
    // IsTimeout already turns true. That is the moment at which Dispose has to win.
    for (int i = 0; i < 2000 && !during.IsTimeout(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(during.IsTimeout());
    during.Dispose();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    Frames(3);
    EXPECT_EQ(runs, 0);
}

TEST_F(TokensTest, LongTimerTokensDisposedWhileTheTimerWaitsLeaveItSound) {
    // The timer thread waits for the earliest entry; each disposal takes
    // that entry away under it, and the next arming wakes it.
    for (int i = 0; i < 100; ++i) {
        TimerToken waiting([] {});
        // Half an hour, far longer than the test, so none of these entries falls due by itself.
        waiting.CancelAfter(1800000);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // it waits for this one now
    }
    std::atomic<int> runs{0};
    TimerToken shortOne([&] { ++runs; });
    shortOne.CancelAfter(1);
    ASSERT_TRUE(StepUntil([&] { return runs.load() > 0; }));
}

TEST_F(TokensTest, AReArmedTimerCoroutineFiresOnceInRealTime) {
    int runs = 0;
    TimerCoroutine timer([&] { ++runs; });
    engine::Time::SetTimeScale(0);  // game time stands; real time goes on
    timer.CancelAfter(1000);
    Frames(30, 1.0 / 60);
    timer.CancelAfter(1000);
    Frames(40, 1.0 / 60);  // 1.17 s after the first arming, 0.67 s after the second
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(timer.IsTimeout());
    // Now 1.67 s after the first arming and 1.17 s after the second, so the one run belongs to the
    // second.
    Frames(30, 1.0 / 60);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(timer.IsTimeout());
    Frames(120, 1.0 / 60);
    EXPECT_EQ(runs, 1);

    TimerCoroutine disposed([&] { ++runs; });
    disposed.CancelAfter(100);
    disposed.Dispose();
    Frames(30, 1.0 / 60);
    EXPECT_EQ(runs, 1);
}

}  // namespace
