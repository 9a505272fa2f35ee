/*
 * Runs coroutine tasks against a player whose frames are stepped by hand. A test starts a task or
 * delay, advances time with Step or Frames, and checks when and on which thread the rest of it
 * ran. Work posted or completed on a worker thread waits for the next Step, which carries it to
 * the main thread. Failures are followed too: through awaiting, through Result and, when nobody
 * looks, through the log or the unobserved-exception handler.
 */
#include <atomic>
#include <thread>

#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/Time.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tasks/Waits.h"
#include "support/PlayerFixture.h"

using namespace engine;

namespace {

class TasksTest : public qmtest::PlayerTest {};

Task<int> AddAfterFrame(int a, int b, std::vector<std::string>* trace) {
    trace->push_back("start");
    co_await NextFrame();
    trace->push_back("resumed");
    co_return a + b;
}

TEST_F(TasksTest, TaskStartsEagerlyAndResumesInUpdate) {
    std::vector<std::string> trace;
    auto t = AddAfterFrame(2, 3, &trace);
    // Eager: ran up to its first wait inside the call.
    ASSERT_EQ(trace, std::vector<std::string>{"start"});
    EXPECT_FALSE(t.IsCompleted());
    bool inUpdate = false;
    // The handler runs after the update of the same frame, so it can tell a resume in update from
    // one that comes later in the frame.
    P().OnLateUpdate.Add([&] { inUpdate = t.IsCompleted(); });
    Step();
    EXPECT_TRUE(inUpdate) << "the wait should resume before late update";
    EXPECT_EQ(t.Result(), 5);
}

TEST_F(TasksTest, PostFromWorkerRunsOnNextUpdateOnMainThread) {
    std::atomic<bool> ran{false};
    bool onMain = false;
    std::thread worker([&] {
        EXPECT_FALSE(MainThreadDispatcher::Instance().IsMainThread());
        MainThreadDispatcher::Instance().Post([&] {
            onMain = MainThreadDispatcher::Instance().IsMainThread();
            ran = true;
        });
    });
    worker.join();
    // The join proves the worker is done, so a false here shows that Post queued the callback and
    // did not run it on the worker.
    EXPECT_FALSE(ran.load());
    Step();
    EXPECT_TRUE(ran.load());
    EXPECT_TRUE(onMain);
}

TEST_F(TasksTest, DelaysFollowTheirClockAndTimeScale) {
    Time::SetTimeScale(0.5);
    auto scaled = Delay(1000, DelayType::DeltaTime);
    auto unscaled = Delay(1000, DelayType::UnscaledDeltaTime);
    auto real = Delay(1000, DelayType::Realtime);
    Step(0.6);
    Step(0.3);
    Step(0.3);  // 1.2 s unscaled, 0.6 s scaled
    EXPECT_TRUE(unscaled.IsCompleted());
    EXPECT_TRUE(real.IsCompleted());
    EXPECT_FALSE(scaled.IsCompleted());
    Frames(2, 0.3);
    EXPECT_FALSE(scaled.IsCompleted());  // 0.9 s scaled
    // The scaled total is now 2.1 * 0.5 = 1.05 s, past the 1 s asked for.
    Step(0.3);
    EXPECT_TRUE(scaled.IsCompleted());
}

TEST_F(TasksTest, RealtimeDelayRunsWhileTimeStands) {
    Time::SetTimeScale(0.0);
    auto scaled = Delay(100);
    auto real = Delay(100, DelayType::Realtime);
    Frames(3, 0.1);
    EXPECT_FALSE(scaled.IsCompleted());
    EXPECT_TRUE(real.IsCompleted());
}

TEST_F(TasksTest, CancelledDelayStopsWithCanceledException) {
    CancellationTokenSource cts;
    bool resumed = false, cancelled = false;
    // The coroutine reads its captures through the closure object, so run has to stay alive until
    // the task has finished; calling a temporary lambda here would leave them dangling.
    auto run = [&]() -> Task<> {
        try {
            co_await Delay(1000, DelayType::DeltaTime, cts.Token());
            resumed = true;
        } catch (const OperationCanceledException&) {
            cancelled = true;
        }
    };
    auto t = run();
    Step(0.5);
    cts.Cancel();
    Step(0.01);
    EXPECT_TRUE(cancelled);
    Frames(3, 1.0);
    EXPECT_FALSE(resumed);
    EXPECT_TRUE(t.IsCompletedSuccessfully());
    // A token cancelled beforehand gives a cancelled task at once.
    EXPECT_TRUE(Delay(10, DelayType::DeltaTime, cts.Token()).IsCanceled());
}

TEST_F(TasksTest, WaitUntilResolvesInTheFrameItsConditionFirstHolds) {
    int frame = 0;
    bool flag = false;
    int resolvedAt = -1;
    auto run = [&]() -> Task<> {
        co_await WaitUntil([&] { return flag; });
        resolvedAt = Time::FrameCount();
    };
    auto t = run();
    Frames(3);
    // The flag turns true at the end of the second frame, after that frame's update, so the
    // condition first holds for the update of the frame after it.
    P().OnEndOfFrame.Add([&] {
        if (++frame == 2) flag = true;
    });
    Frames(2);
    EXPECT_EQ(resolvedAt, -1);
    int expected = Time::FrameCount() + 1;
    Step();
    EXPECT_EQ(resolvedAt, expected);
    t.Result();
}

TEST_F(TasksTest, ForgottenTaskExceptionIsLoggedOnce) {
    qmtest::LogCapture log;
    engine::Debug::SetEcho(false);
    {
        auto failing = []() -> Task<> {
            co_await NextFrame();
            throw std::runtime_error("boom in task");
        };
        failing().Forget();
        Frames(3);
    }
    engine::Debug::SetEcho(true);
    int hits = 0;
    for (auto& l : log.Lines()) hits += l.text.find("boom in task") != std::string::npos;
    EXPECT_EQ(hits, 1);
}

TEST_F(TasksTest, AnUnobservedFailureIsRaisedOnceWhenTheTaskGoesAndAnObservedOneNever) {
    std::vector<std::vector<std::string>> seen;
    // The handler captures seen by reference, so it has to be removed before the test ends.
    auto handle = TaskScheduler::AddUnobservedTaskException([&](const AggregateException& e) {
        std::vector<std::string> inner;
        for (auto& x : e.InnerExceptions()) inner.push_back(Debug::DescribeException(x));
        seen.push_back(inner);
    });
    engine::Debug::SetEcho(false);
    {
        (void)Task<>::FromException(std::make_exception_ptr(std::runtime_error("lost")));
        // Reading Exception() marks the failure as observed, so destroying this task at the
        // closing brace raises nothing.
        auto observed = Task<>::FromException(std::make_exception_ptr(std::runtime_error("seen")));
        (void)observed.Exception();
        // A task that failed with an AggregateException reports its three inner exceptions in one
        // call, not as a nested aggregate.
        std::vector<std::exception_ptr> three;
        for (const char* m : {"a", "b", "c"}) three.push_back(std::make_exception_ptr(std::runtime_error(m)));
        (void)Task<>::FromException(std::make_exception_ptr(AggregateException(three)));
    }
    engine::Debug::SetEcho(true);
    TaskScheduler::RemoveUnobservedTaskException(handle);
    EXPECT_EQ(seen, (std::vector<std::vector<std::string>>{{"lost"}, {"a", "b", "c"}}));
}

TEST_F(TasksTest, CompletionSourceFromWorkerResumesOnMainThread) {
    TaskCompletionSource<int> tcs;
    bool onMain = false;
    int value = 0;
    auto run = [&]() -> Task<> {
        value = co_await tcs.GetTask();
        onMain = MainThreadDispatcher::Instance().IsMainThread();
    };
    auto t = run();
    std::thread([&] { EXPECT_TRUE(tcs.TrySetResult(7)); }).join();
    // The first result wins: the second call returns false and value later becomes 7, not 8. The
    // awaiting coroutine has not run yet, as it needs a main-thread Step.
    EXPECT_FALSE(tcs.TrySetResult(8));
    EXPECT_EQ(value, 0);
    Step();
    EXPECT_EQ(value, 7);
    EXPECT_TRUE(onMain);
}

TEST_F(TasksTest, WhenAllRethrowsFirstFailureAfterAll) {
    TaskCompletionSource<> a, b;
    auto all = WhenAll({a.GetTask(), b.GetTask()});
    b.TrySetException(std::make_exception_ptr(std::runtime_error("b failed")));
    // One failure does not end WhenAll early; it stays open until a is done too, and only then
    // does Result throw.
    EXPECT_FALSE(all.IsCompleted());
    a.TrySetResult();
    ASSERT_TRUE(all.IsCompleted());
    EXPECT_THROW(all.Result(), std::runtime_error);
    TaskCompletionSource<> c, d;
    auto any = WhenAny({c.GetTask(), d.GetTask()});
    d.TrySetResult();
    // WhenAny yields the index of the task that finished, here d at 1.
    EXPECT_EQ(any.Result(), 1u);
}

}  // namespace
