/*
 * Checks how long the player may rest between frames. NextFrameIn gives the seconds to the
 * earliest deadline, 0 when something must run in the very next frame and infinity when nothing
 * waits. Run hands that time, capped at MaxIdle, to the first function given to SetIdleWait; a
 * post from another thread calls the second one to end the wait.
 */
#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "engine/anim/Tweens.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/Time.h"
#include "engine/tasks/Waits.h"
#include "support/PlayerFixture.h"

using namespace engine;

namespace {

class PlayerTest : public qmtest::PlayerTest {};

constexpr double kNever = std::numeric_limits<double>::infinity();

}  // namespace

TEST_F(PlayerTest, AFrameAsksForTheNextOneByTheEarliestDeadlineOfWhatWaits) {
    Step();
    EXPECT_EQ(P().NextFrameIn(), kNever) << "nothing waits";

    Time::SetTimeScale(0.5);
    auto scaled = Delay(400);                           // 0.8 s of real time at half speed
    auto real = Delay(300, DelayType::Realtime);
    Step(0.1);
    // The earlier of two deadlines: 0.3 - 0.1 = 0.2 s for the real delay against 0.8 - 0.1 = 0.7 s
    // for the scaled one.
    EXPECT_NEAR(P().NextFrameIn(), 0.2, 1e-9);
    Step(0.25);
    EXPECT_TRUE(real.IsCompleted());
    // After 0.35 s the scaled delay has used 0.175 of its 0.4 s; the remaining 0.225 s take 0.45 s
    // at half speed.
    EXPECT_NEAR(P().NextFrameIn(), 0.8 - 0.35, 1e-9);
    Time::SetTimeScale(0.0);
    Step(0.1);
    EXPECT_EQ(P().NextFrameIn(), kNever) << "a stopped clock gives a scaled wait no deadline";
    Time::SetTimeScale(1.0);

    // What is polled or moves needs the very next frame.
    auto frames = DelayFrame(3);
    Step();
    EXPECT_EQ(P().NextFrameIn(), 0.0);
    Frames(3);
    EXPECT_TRUE(frames.IsCompleted());
    float value = 0;
    Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f);
    Step();
    EXPECT_EQ(P().NextFrameIn(), 0.0);
    Frames(40);
    EXPECT_FLOAT_EQ(value, 1.0f);
    Step();
    EXPECT_GT(P().NextFrameIn(), 0.0) << "a finished tween asks for nothing";
}

TEST_F(PlayerTest, AnIdlePlayerWaitsForInputOrItsNextDeadlineInsteadOfKeepingTheFrameRate) {
    P().UseRealClock();
    std::vector<double> waits;
    // The waiter only notes the time asked for and returns at once, so the test does not sleep
    // here.
    P().SetIdleWait([&](double seconds) { waits.push_back(seconds); }, [] {});
    P().Run(2);
    ASSERT_EQ(waits.size(), 2u) << "nothing moves: each frame is followed by an idle wait";
    for (double w : waits) EXPECT_DOUBLE_EQ(w, Player::MaxIdle);
    EXPECT_LE(Player::MaxIdle, Time::MaximumDeltaTime()) << "an idle frame's time is never cut";

    waits.clear();
    auto soon = Delay(40, DelayType::Realtime);
    P().Run(1);
    ASSERT_EQ(waits.size(), 1u);
    // At most 40 ms, less whatever real time has passed since the delay began.
    EXPECT_LE(waits[0], 0.04);
    EXPECT_GT(waits[0], 0.0);

    waits.clear();
    float value = 0;
    Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 10.0f);
    P().Run(2);
    EXPECT_TRUE(waits.empty()) << "a running tween keeps the frame rate";
    P().SetIdleWait({}, {});
}

TEST_F(PlayerTest, WorkPostedFromAnotherThreadEndsTheIdleWait) {
    int wakes = 0;
    P().SetIdleWait([](double) {}, [&] { ++wakes; });
    // The join lets wakes, a plain int, be read without a race.
    std::thread([] { MainThreadDispatcher::Instance().Post([] {}); }).join();
    EXPECT_EQ(wakes, 1);
    P().SetIdleWait({}, {});
    std::thread([] { MainThreadDispatcher::Instance().Post([] {}); }).join();
    EXPECT_EQ(wakes, 1) << "no waiter, no wake";
}
