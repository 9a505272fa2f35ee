/*
 * Steps tweens through frames of chosen length and checks the values their setters receive, the
 * order of their callbacks and the state their handles report. Most tests tween the shared value,
 * and Traced records callback names in trace. A tween goes on running when no handle to it is
 * kept, and by default it is killed when it ends. Step moves playing tweens, while Goto, Rewind,
 * Complete and a completing Kill write the value during the call itself.
 */
#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Tweens.h"
#include "engine/core/Time.h"
#include "support/PlayerFixture.h"

using namespace engine;

namespace {

class TweenTest : public qmtest::PlayerTest {
protected:
    float value = 0;
    std::vector<std::string> trace;

    // Linear replaces the default OutQuad, so from a start of 0 the value is the end times the
    // elapsed fraction: 0.25 s into a 1 s tween towards 10 gives 2.5.
    Tween Linear(float end, float duration) {
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    // Works on the caller's handle by reference and hands it back for chaining. The callbacks
    // capture the fixture, so the names of several tweens would mix in the one trace unless it is
    // cleared between them.
    Tween& Traced(Tween& t) {
        return t.OnStart([this] { trace.push_back("start"); })
            .OnPlay([this] { trace.push_back("play"); })
            .OnUpdate([this] { trace.push_back("update"); })
            .OnStepComplete([this] { trace.push_back("step"); })
            .OnComplete([this] { trace.push_back("complete"); })
            .OnKill([this] { trace.push_back("kill"); });
    }
    using Trace = std::vector<std::string>;
};

TEST_F(TweenTest, EndsExactlyOnTimeWithCallbacksInOrder) {
    auto t = Linear(10, 1);
    Traced(t);
    Step(0.25);
    // Quarters of a second are exact in binary, so these values can be compared without a
    // tolerance.
    EXPECT_EQ(value, 2.5f);
    Step(0.25);
    Step(0.25);
    EXPECT_EQ(value, 7.5f);
    EXPECT_TRUE(t.IsPlaying());
    Step(0.25);
    EXPECT_EQ(value, 10.0f);
    // Start and play come in the first frame, ahead of its update. The last frame still gives an
    // update before the loop end, the completion and the kill.
    EXPECT_EQ(trace, (Trace{"start", "play", "update", "update", "update", "update", "step", "complete", "kill"}));
    EXPECT_FALSE(t.IsActive());
    // The handle still answers after the tween is dead, and being complete is kept apart from
    // being active.
    EXPECT_TRUE(t.IsComplete());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, FrameTimesThatSumToTheLengthEndItOnThatFrame) {
    value = 3;
    // Ten tenths of a second add up to a hair under 1 in binary.
    auto t = Tweens::To([this] { return value; }, [this](float v) { value = v; }, 0.3f, 1.0f);
    for (int i = 0; i < 9; ++i) Step(0.1);
    EXPECT_TRUE(t.IsActive());
    // The tenth step must end the tween although the sum falls just short of 1; otherwise it would
    // live for one more frame.
    Step(0.1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(value, 0.3f);  // exactly the end value, whatever the rounding
}

TEST_F(TweenTest, DelayHoldsTheStartAndTheStartValueIsReadAfterIt) {
    auto t = Linear(10, 1);
    t.SetDelay(0.5f);
    Traced(t);
    Step(0.25);
    EXPECT_TRUE(trace.empty());
    value = 2;  // changed during the delay: the tween starts from here
    // 0.75 s have passed in all, and 0.5 s of them are delay. The frame that crosses the delay
    // hands its remaining 0.25 s to the tween, so the value is 4 and not still 2. Elapsed leaves
    // the delay out.
    Step(0.5);
    EXPECT_EQ(trace, (Trace{"start", "play", "update"}));
    EXPECT_FLOAT_EQ(value, 2 + 8 * 0.25f);
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.25f);
    EXPECT_FLOAT_EQ(t.Delay(), 0.5f);
}

TEST_F(TweenTest, TimeScaleAppliesUnlessIgnored) {
    float unscaled = 0;
    auto scaled = Linear(1, 1);
    Tweens::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    Time::SetTimeScale(0.5);
    // At half speed this frame counts as 0.25 s for the scaled tween and as the full 0.5 s for the
    // one with SetUpdate(true).
    Step(0.5);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    // A scale of 0 freezes the scaled tween, while the other one still reaches its end.
    Time::SetTimeScale(0.0);
    Step(0.5);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_FLOAT_EQ(unscaled, 1.0f);
}

TEST_F(TweenTest, LoopTypes) {
    struct Case {
        LoopType type;
        std::vector<float> everyHalfSecond;
    };
    // Two loops of 1 s, read every 0.5 s. Restart shows 0 at 1 s because the second loop has
    // already begun in that frame. Yoyo finishes back at its start, and Incremental adds the span
    // of 10 for the second loop.
    const Case cases[] = {
        {LoopType::Restart, {5, 0, 5, 10}},
        {LoopType::Yoyo, {5, 10, 5, 0}},
        {LoopType::Incremental, {5, 10, 15, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        value = 0;
        trace.clear();
        auto t = Linear(10, 1);
        t.SetLoops(2, c.type);
        Traced(t);
        std::vector<float> seen;
        for (int i = 0; i < 4; ++i) {
            Step(0.5);
            seen.push_back(value);
        }
        EXPECT_EQ(seen, c.everyHalfSecond);
        EXPECT_EQ(std::count(trace.begin(), trace.end(), "step"), 2);
        EXPECT_EQ(std::count(trace.begin(), trace.end(), "complete"), 1);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenTest, AFrameLongerThanSeveralLoopsCountsEachLoop) {
    auto t = Linear(10, 0.1f);
    t.SetLoops(5);
    Traced(t);
    // With loops of 0.1 s this frame passes two loop ends and stops halfway through the third,
    // hence two step callbacks and a value of 5.
    Step(0.25);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "step"), 2);
    EXPECT_EQ(t.CompletedLoops(), 2);
    EXPECT_FLOAT_EQ(value, 5.0f);
    // Far more time than the 0.25 s that are left: the step callbacks must stop at the five loops
    // asked for.
    Step(10);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "step"), 5);
    EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilledAndCannotComplete) {
    auto t = Linear(10, 1);
    t.SetLoops(-1, LoopType::Yoyo);
    Traced(t);
    for (int i = 0; i < 7; ++i) Step(0.5);  // 3.5 s: on the way back
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_EQ(t.CompletedLoops(), 3);
    EXPECT_TRUE(std::isinf(t.Duration()));
    // An endless tween has no end to jump to, so Complete leaves it running, and Kill(true) acts
    // as a plain kill without the complete callback.
    t.Complete();
    EXPECT_TRUE(t.IsActive());
    t.Kill(true);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "complete"), 0);
    EXPECT_EQ(trace.back(), "kill");
}

TEST_F(TweenTest, KillLeavesTheValueAndKillCompleteFinishesIt) {
    auto a = Linear(10, 1);
    Traced(a);
    Step(0.5);
    // Has to be taken before the kill, since its result reports how the tween ended: false for a
    // plain kill, true when the kill completes it first.
    auto done = a.Completion();
    trace.clear();
    a.Kill();
    EXPECT_EQ(value, 5.0f);
    EXPECT_EQ(trace, Trace{"kill"});
    EXPECT_FALSE(done.Result());
    a.Kill(true);  // already dead: nothing
    EXPECT_EQ(trace, Trace{"kill"});

    value = 0;
    trace.clear();
    auto b = Linear(10, 1);
    Traced(b);
    Step(0.5);
    auto bDone = b.Completion();
    trace.clear();
    b.Kill(true);
    EXPECT_EQ(value, 10.0f);
    // A completing kill runs the rest of a normal ending within the call: one last update at the
    // end value, then step, complete and kill.
    EXPECT_EQ(trace, (Trace{"update", "step", "complete", "kill"}));
    EXPECT_TRUE(bDone.Result());
}

TEST_F(TweenTest, KillByTargetTakesOnlyThatTargetsTweens) {
    int a = 0, b = 0;
    float x = 0, y = 0, z = 0;
    // The target is just a tag for finding the tweens again; the ints a and b are never animated.
    Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f).SetTarget(&a);
    Tweens::To([&] { return y; }, [&](float v) { y = v; }, 1.0f, 1.0f).SetTarget(&a);
    auto other = Tweens::To([&] { return z; }, [&](float v) { z = v; }, 1.0f, 1.0f).SetTarget(&b);
    EXPECT_EQ(Tweens::ActiveCount(), 3);
    // Returns the number of tweens killed. No frame has been stepped yet, so x and y get their end
    // value from this call alone.
    EXPECT_EQ(Tweens::Kill(&a, true), 2);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 1.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    EXPECT_TRUE(other.IsActive());
    EXPECT_EQ(Tweens::Kill(&a), 0);
    EXPECT_EQ(Tweens::KillAll(), 1);
    EXPECT_EQ(z, 0.0f);
}

TEST_F(TweenTest, FromRelativeAndIntRounding) {
    value = 4;
    // From makes 10 the start and the current 4 the end, so halfway gives 10 - 6 * 0.5 = 7.
    Linear(10, 1).From();
    EXPECT_EQ(value, 10.0f);  // jumps to the start at once
    Step(0.5);
    EXPECT_FLOAT_EQ(value, 7.0f);

    float r = 3;
    // Relative means the 2 is added to the start of 3, so the tween runs to 5 and passes 3.5 at a
    // quarter.
    Tweens::To([&] { return r; }, [&](float v) { r = v; }, 2, 1.0f).SetRelative().SetEase(Ease::Linear);
    Step(0.25);
    EXPECT_FLOAT_EQ(r, 3.5f);  // a float tween, though the end value was written as an int
    Step(0.75);
    EXPECT_FLOAT_EQ(r, 5.0f);

    int n = 0;
    std::vector<int> steps;
    Tweens::To([&] { return n; }, [&](int v) { n = v; steps.push_back(v); }, 2, 1.0f).SetEase(Ease::Linear);
    // The raw values are 0.5, 1, 1.5 and 2. Truncation would give 0, 1, 1, 2 and rounding halves
    // up 1, 1, 2, 2, so the expected list tells the three apart.
    for (int i = 0; i < 4; ++i) Step(0.25);
    // 0.5 and 1.5 round to even.
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2, 2}));
}

TEST_F(TweenTest, VectorColourAndAlphaTweens) {
    Vector2 v2{0, 0};
    Vector3 v3{1, 1, 1};
    Color c{1, 0, 0, 1};
    Color faded{0, 0, 1, 1};
    Tweens::To([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2{4, -2}, 1.0f).SetEase(Ease::Linear);
    Tweens::To([&] { return v3; }, [&](Vector3 v) { v3 = v; }, Vector3{3, 1, -1}, 1.0f).SetEase(Ease::Linear);
    Tweens::To([&] { return c; }, [&](Color v) { c = v; }, Color{0, 1, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Tweens::ToAlpha([&] { return faded; }, [&](Color v) { faded = v; }, 0.0f, 1.0f).SetEase(Ease::Linear);
    Step(0.5);
    EXPECT_EQ(v2, (Vector2{2, -1}));
    EXPECT_EQ(v3, (Vector3{2, 1, 0}));
    EXPECT_EQ(c, (Color{0.5f, 0.5f, 0, 0.5f}));
    EXPECT_EQ(faded, (Color{0, 0, 1, 0.5f}));
    faded.g = 1;  // someone else recolours it: only the alpha is the tween's
    // This holds because the colour is read again through the getter; a colour kept from the start
    // would put green back to 0.
    Step(0.5);
    EXPECT_EQ(v3, (Vector3{3, 1, -1}));
    EXPECT_EQ(c, (Color{0, 1, 0, 0}));
    EXPECT_EQ(faded, (Color{0, 1, 1, 0}));
}

TEST_F(TweenTest, EasesAndCurvesShapeTheValue) {
    auto t = Tweens::To([this] { return value; }, [this](float v) { value = v; }, 1.0f, 1.0f);  // OutQuad
    Step(0.5);
    EXPECT_FLOAT_EQ(value, 0.75f);
    t.Kill();

    value = 0;
    // A curve over 0..2 stands for the whole tween.
    Linear(10, 1).SetEase(AnimationCurve::Linear(0, 0, 2, 0.5f));
    // Halfway through the tween is time 1 on the curve, where its value is 0.25, so the result is
    // 10 * 0.25 = 2.5.
    Step(0.5);
    EXPECT_FLOAT_EQ(value, 2.5f);
    Step(0.5);
    EXPECT_FLOAT_EQ(value, 5.0f);  // the curve ends at 0.5
}

TEST_F(TweenTest, PauseGotoRewindAndRestart) {
    auto t = Linear(10, 1);
    // With auto kill on, Complete would end the tween for good and leave Rewind and Restart
    // nothing to act on.
    t.SetAutoKill(false);
    Traced(t);
    Step(0.25);
    t.Pause();
    Step(0.25);
    EXPECT_EQ(value, 2.5f);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    EXPECT_EQ(trace.back(), "play");
    Step(0.25);
    EXPECT_EQ(value, 5.0f);

    // Goto jumps to 0.8 s and leaves the tween paused, which is why the next Step changes nothing.
    t.Goto(0.8f);
    EXPECT_FLOAT_EQ(value, 8.0f);
    EXPECT_FALSE(t.IsPlaying());
    Step(0.25);
    EXPECT_FLOAT_EQ(value, 8.0f);

    t.Complete();
    EXPECT_EQ(value, 10.0f);
    EXPECT_TRUE(t.IsActive());  // no auto kill
    t.Rewind();
    EXPECT_EQ(value, 0.0f);
    EXPECT_FALSE(t.IsPlaying());
    trace.clear();
    // Restart also lifts the pause left by Rewind, and it counts as a new run, so start and play
    // fire again.
    t.Restart();
    Step(0.5);
    EXPECT_EQ(value, 5.0f);
    EXPECT_EQ(trace, (Trace{"start", "play", "update"}));
}

TEST_F(TweenTest, ACallbackMayKillRestartOrDropItsOwnTween) {
    Tween t = Linear(10, 1);
    int completions = 0;
    t.OnComplete([&] {
        // Restarting from inside the callback must work. The runs end at 1, 2 and 3 s, the third
        // one does not restart, and the last two steps add no completion.
        if (++completions < 3) t.Restart();
    });
    t.SetAutoKill(false);
    for (int i = 0; i < 8; ++i) Step(0.5);
    EXPECT_EQ(completions, 3);

    Tween held = Linear(5, 1);
    held.OnUpdate([&] {
        // This lambda is stored in the very tween it kills. The tween has to stay alive until the
        // callback returns, or the closure would be destroyed while it is running.
        held.Kill();
        held = Tween();  // the last handle goes while its own callback runs
    });
    Step(0.5);
    EXPECT_FALSE(held);
}

TEST_F(TweenTest, ATweenMadeInACallbackFirstMovesNextFrame) {
    float second = 0;
    Linear(1, 0.5f).OnComplete([&] {
        Tweens::To([&] { return second; }, [&](float v) { second = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    });
    // The second tween is made during this frame and must not receive its 0.5 s as well, or it
    // would already stand at 0.5.
    Step(0.5);
    EXPECT_EQ(second, 0.0f);
    Step(0.5);
    EXPECT_FLOAT_EQ(second, 0.5f);
}

TEST_F(TweenTest, FaultyCallbacksAreLoggedAndAFaultySetterKills) {
    qmtest::LogCapture log;
    engine::Debug::SetEcho(false);
    auto t = Linear(10, 1).OnUpdate([] { throw std::runtime_error("callback broke"); });
    // A throwing callback is logged and the tween carries on with its value written. A throwing
    // setter, as below, ends the tween.
    Step(0.5);
    EXPECT_TRUE(log.Contains("callback broke"));
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(value, 5.0f);

    auto bad = Tweens::To([] { return 0.0f; }, [](float) { throw std::runtime_error("setter broke"); }, 1.0f, 1.0f);
    Step(0.1);
    EXPECT_TRUE(log.Contains("setter broke"));
    EXPECT_FALSE(bad.IsActive());
    engine::Debug::SetEcho(true);
}

TEST_F(TweenTest, BadArgumentsAndEmptyHandles) {
    auto get = [] { return 0.0f; };
    auto set = [](float) {};
    EXPECT_THROW(Tweens::To(get, set, 1.0f, -1.0f), std::invalid_argument);
    // Empty functions are refused when the tween is made, not when they would first be called.
    EXPECT_THROW(Tweens::To(std::function<float()>(), set, 1.0f, 1.0f), std::invalid_argument);
    EXPECT_THROW(Tweens::To(get, nullptr, 1.0f, 1.0f), std::invalid_argument);
    EXPECT_THROW(Linear(1, 1).SetDelay(-0.1f), std::invalid_argument);
    // A sequence is created without a getter or an end value, so there is no start and end to
    // swap.
    EXPECT_THROW(Sequence::Create().From(), std::logic_error);

    Tween none;
    // On an empty handle a setter throws, while Kill, Complete and the queries are harmless. Its
    // completion is already settled as false, so nobody waits on it forever.
    EXPECT_THROW(none.SetEase(Ease::InSine), std::logic_error);
    none.Kill();
    none.Complete();
    EXPECT_FALSE(none.IsActive());
    EXPECT_FALSE(none.Completion().Result());
}

// A tween can be awaited directly or through Completion, and either way gives the bool that tells
// completed from killed. The vector must outlive the task, since it is written after each resume.
Task<> AwaitBoth(Tween first, Tween second, std::vector<bool>* results) {
    results->push_back(co_await first);
    results->push_back(co_await second.Completion());
}

TEST_F(TweenTest, CompletionCanBeAwaited) {
    float other = 0;
    auto first = Linear(1, 0.5f);
    auto second = Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 5.0f);
    std::vector<bool> results;
    auto task = AwaitBoth(first, second, &results);
    Step(0.5);
    EXPECT_EQ(results, std::vector<bool>{true});
    // The kill resumes the waiter within the call, so the second result is there without another
    // Step.
    second.Kill();
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

TEST_F(TweenTest, DelayedCallAndVirtualFloat) {
    int calls = 0;
    Time::SetTimeScale(0.25);
    Tweens::DelayedCall(1.0f, [&] { ++calls; });  // unscaled by default
    Tweens::DelayedCall(1.0f, [&] { ++calls; }, false);
    std::vector<float> seen;
    Tweens::Float(10, 20, 0.5f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear).SetUpdate(true);
    // Two steps make 1 s of unscaled time but 0.25 s at this scale, so one call fires. The later 3
    // s add 0.75 s, which brings the scaled call to exactly 1 s.
    Step(0.5);
    Step(0.5);
    EXPECT_EQ(calls, 1);
    // The first step already covers the whole 0.5 s, so the setter is called once, with the end
    // value, and never with the starting 10.
    EXPECT_EQ(seen, (std::vector<float>{20}));
    Step(3.0);
    EXPECT_EQ(calls, 2);
    EXPECT_THROW(Tweens::DelayedCall(-1.0f, [] {}), std::invalid_argument);
}

TEST_F(TweenTest, PathTweenStartsWhereTheValueIs) {
    Vector3 pos{0, 0, 0};
    // The list leaves out the start point, which comes from the getter. A cubic segment therefore
    // takes three points: the waypoint and then its two controls. Two points, as tried below, are
    // refused.
    auto t = Tweens::PathTween([&] { return pos; }, [&](Vector3 p) { pos = p; }, {{4, 0, 0}, {1, 2, 0}, {3, 2, 0}},
                               1.0f, PathType::CubicBezier)
                 .SetEase(Ease::Linear);
    Step(0.5);
    EXPECT_NEAR(pos.x, 2.0f, 1e-3f);
    EXPECT_NEAR(pos.y, 1.5f, 1e-3f);
    Step(0.5);
    EXPECT_EQ(pos, (Vector3{4, 0, 0}));
    EXPECT_THROW(Tweens::PathTween([&] { return pos; }, [&](Vector3) {}, {{1, 0, 0}, {2, 0, 0}}, 1.0f,
                                   PathType::CubicBezier),
                 std::invalid_argument);
    EXPECT_THROW(t.SetRelative(), std::logic_error);
}

TEST_F(TweenTest, APlayerResetDropsTheTweensOfBefore) {
    bool called = false;
    Linear(1, 1).OnKill([&] { called = true; });
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    // Unlike a kill, a reset drops the tweens without running their OnKill callbacks.
    P().Reset();
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_FALSE(called);
    Linear(1, 1);
    Step(1);  // hooked again
    EXPECT_EQ(value, 1.0f);
}

}  // namespace
