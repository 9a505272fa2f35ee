/*
 * Builds sequences of tweens, gaps and callbacks, drives them frame by frame with Step, and checks
 * the values and callbacks that result. The child tweens write x and y, while Note appends labels
 * to one shared list, so the order across children, timeline callbacks and the sequence itself can
 * be compared directly. A timeline has to be built before the first Step, because a sequence that
 * has started refuses further appends.
 */
#include "engine/anim/Sequence.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Tweens.h"
#include "support/PlayerFixture.h"

using namespace engine;

namespace {

class SequenceTest : public qmtest::PlayerTest {
protected:
    float x = 0, y = 0;
    std::vector<std::string> events;

    // The getter is read when the tween starts, not here, so two of these in a row chain from
    // wherever x is by then. Linear replaces the default OutQuad, which keeps the expected values
    // easy to work out.
    Tween MoveX(float end, float duration) {
        return Tweens::To([this] { return x; }, [this](float v) { x = v; }, end, duration).SetEase(Ease::Linear);
    }
    Tween MoveY(float end, float duration) {
        return Tweens::To([this] { return y; }, [this](float v) { y = v; }, end, duration).SetEase(Ease::Linear);
    }
    // The label is captured by copy because the callback runs long after this call has returned; a
    // reference would dangle.
    Tween::Callback Note(std::string what) {
        return [this, what] { events.push_back(what); };
    }
    long Count(const std::string& what) const { return std::count(events.begin(), events.end(), what); }
    using Events = std::vector<std::string>;
};

TEST_F(SequenceTest, TimelineOfAppendJoinInsertIntervalAndCallbacks) {
    auto seq = Sequence::Create();
    seq.Append(MoveX(4, 1).OnComplete(Note("x done")))   // 0 .. 1
        .Join(MoveY(2, 0.5f))                            // 0 .. 0.5
        .AppendInterval(0.5f)                            // 1 .. 1.5
        .AppendCallback(Note("cb 1.5"))                  // 1.5
        .InsertCallback(0.25f, Note("cb 0.25"))          // 0.25
        .Append(MoveY(0, 0.5f).OnStart(Note("y back")))  // 1.5 .. 2, from where y is then
        .OnComplete(Note("seq done"));
    // The first tween gives 1, the interval 0.5 and the last tween 0.5. The joined tween and the
    // inserted callback lie inside that span and add nothing.
    EXPECT_FLOAT_EQ(seq.Duration(), 2.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 1);  // the children belong to the sequence

    struct Row {
        float x, y;
        Events events;
    };
    // State after each 0.25 s step. At 1.5 the callback and the start of the second MoveY share
    // one time and fire in the order they were added. That tween reads y = 2 as its start, hence 1
    // at 1.75.
    const Row rows[] = {
        {1, 1, {"cb 0.25"}},           // 0.25
        {2, 2, {}},                    // 0.5
        {3, 2, {}},                    // 0.75
        {4, 2, {"x done"}},            // 1.0
        {4, 2, {}},                    // 1.25
        {4, 2, {"cb 1.5", "y back"}},  // 1.5
        {4, 1, {}},                    // 1.75
        {4, 0, {"seq done"}},          // 2.0
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE("t = " + std::to_string(0.25 * (i + 1)));
        // Cleared before the step, so a row lists just what fired in that frame and a late or
        // repeated callback shows up as a mismatch.
        events.clear();
        Step(0.25);
        EXPECT_FLOAT_EQ(x, rows[i].x);
        EXPECT_FLOAT_EQ(y, rows[i].y);
        EXPECT_EQ(events, rows[i].events);
    }
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, OneLongFrameKeepsTheOrderOfEverythingItPasses) {
    auto seq = Sequence::Create();
    seq.Append(MoveX(3, 0.5f))
        .AppendCallback(Note("between"))
        .Append(MoveX(1, 0.5f).OnStart([this] { events.push_back("second starts at " + std::to_string(int(x))); }))
        .OnComplete(Note("done"));
    // This step passes the end of the first tween, the callback and the start of the second tween.
    // The first must write its end value 3 before the second reads x, or the second would start
    // from a stale value. The second then has 0.2 of its 0.5 s behind it, a fraction of 0.4, so x
    // is 2.2.
    Step(0.7);
    EXPECT_EQ(events, (Events{"between", "second starts at 3"}));
    EXPECT_FLOAT_EQ(x, 3 - 2 * 0.4f);
    Step(5);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(events.back(), "done");
}

TEST_F(SequenceTest, CallbacksFireOnceAlsoWhenCompletedAtOnce) {
    auto seq = Sequence::Create();
    seq.AppendCallback(Note("a"))
        .Append(MoveX(1, 1))
        .InsertCallback(0.5f, Note("b"))
        .AppendCallback(Note("c"))
        .OnComplete(Note("done"));
    Step(0.6);
    EXPECT_EQ(events, (Events{"a", "b"}));
    // Completing fires just what the timeline has not passed yet: "c" at 1, then the sequence's
    // own callback. The Step after it must add nothing.
    seq.Complete();
    EXPECT_EQ(events, (Events{"a", "b", "c", "done"}));
    EXPECT_EQ(x, 1.0f);
    Step(1);
    EXPECT_EQ(events.size(), 4u);

    events.clear();
    auto fresh = Sequence::Create();
    fresh.AppendCallback(Note("a")).AppendInterval(1).AppendCallback(Note("b"));
    // This sequence was never stepped, yet a completing kill still fires the callback at time 0 as
    // well as the one at its end.
    fresh.Kill(true);
    EXPECT_EQ(events, (Events{"a", "b"}));
}

TEST_F(SequenceTest, RestartLoopsReplayChildrenAndCallbacks) {
    auto seq = Sequence::Create();
    seq.Append(MoveX(2, 1)).InsertCallback(0.5f, Note("half")).SetLoops(3).OnStepComplete(Note("loop"));
    std::vector<float> xs;
    for (int i = 0; i < 6; ++i) {
        Step(0.5);
        xs.push_back(x);
    }
    // At 1 s and 2 s the next loop begins in the same frame, so x reads 0 and not 2. The last loop
    // has no successor and leaves x at its end value.
    EXPECT_EQ(xs, (std::vector<float>{1, 0, 1, 0, 1, 2}));
    EXPECT_EQ(Count("half"), 3);
    EXPECT_EQ(Count("loop"), 3);
}

TEST_F(SequenceTest, YoyoRunsTheChildrenBackWithoutCallbacks) {
    auto seq = Sequence::Create();
    seq.Append(MoveX(2, 1)).Append(MoveY(2, 1)).InsertCallback(1.5f, Note("mid")).SetLoops(2, LoopType::Yoyo);
    std::vector<std::pair<float, float>> seen;
    for (int i = 0; i < 8; ++i) {
        Step(0.5);
        seen.emplace_back(x, y);
    }
    // The way back undoes the children in reverse order: y falls during 2 .. 3 s, then x during 3
    // .. 4 s. The callback at 1.5 is passed again at 2.5 s on the way back but is counted once.
    const std::vector<std::pair<float, float>> expected{{1, 0}, {2, 0}, {2, 1}, {2, 2}, {2, 1}, {2, 0}, {1, 0}, {0, 0}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(Count("mid"), 1);
}

TEST_F(SequenceTest, AnEaseOnTheSequenceBendsItsTime) {
    auto seq = Sequence::Create();
    seq.Append(MoveX(1, 1)).Append(MoveY(1, 1)).SetEase(Ease::InQuad);
    Step(1);  // half the time: a quarter of the way
    // A quarter of the 2 s timeline is 0.5 s, so x is halfway and MoveY has not begun.
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_EQ(y, 0.0f);
    Step(1);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 1.0f);
}

TEST_F(SequenceTest, PrependPutsThingsFirstAndPushesTheRestLater) {
    // A flight: tweens joined, then a callback put before them, then a wait.
    auto seq = Sequence::Create();
    // Prepending shifts what is already placed. The callback first lands at 0 with both tweens,
    // then the interval moves everything to 0.5, and the prepended callback fires ahead of the
    // tween's start.
    seq.Join(MoveX(1, 1).OnStart(Note("fly")))
        .Join(MoveY(1, 1))
        .PrependCallback(Note("show"))
        .PrependInterval(0.5f);
    EXPECT_FLOAT_EQ(seq.Duration(), 1.5f);
    Step(0.4);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(x, 0.0f);
    Step(0.2);
    EXPECT_EQ(events, (Events{"show", "fly"}));
    EXPECT_NEAR(x, 0.1f, 1e-6f);
}

TEST_F(SequenceTest, InsertCallbackNearTheEndAndAnIntervalOnlySequence) {
    auto seq = Sequence::Create();
    seq.Append(MoveX(1, 1));
    // The duration is 1, so the callback sits at 0.8: not reached at 0.7, passed at 0.85.
    seq.InsertCallback(seq.Duration(false) - 0.2f, Note("sound"));
    Step(0.7);
    EXPECT_TRUE(events.empty());
    Step(0.15);
    EXPECT_EQ(events, Events{"sound"});

    auto end = Sequence::Create();
    // An interval alone gives the sequence a length, so it completes on the second 0.05 s step and
    // not at once.
    end.AppendInterval(0.1f).OnComplete(Note("end"));
    Step(0.05);
    EXPECT_EQ(Count("end"), 0);
    Step(0.05);
    EXPECT_EQ(Count("end"), 1);
}

TEST_F(SequenceTest, KillTakesTheChildrenWithIt) {
    auto child = MoveX(1, 1).OnKill(Note("child killed")).OnComplete(Note("child done"));
    auto seq = Sequence::Create();
    seq.Append(child).Append(MoveY(1, 1)).OnKill(Note("seq killed"));
    Step(0.5);
    // Taken while the child still runs, so that its result tells how the child ended: false for a
    // plain kill.
    auto childDone = child.Completion();
    seq.Kill();
    EXPECT_FALSE(child.IsActive());
    EXPECT_EQ(events, (Events{"child killed", "seq killed"}));
    EXPECT_FALSE(childDone.Result());
    EXPECT_FLOAT_EQ(x, 0.5f);

    events.clear();
    x = y = 0;
    auto other = Sequence::Create();
    other.Append(MoveX(1, 1).OnComplete(Note("x done"))).Append(MoveY(1, 1)).OnComplete(Note("done"));
    Step(0.5);
    // The completing kill also carries MoveY to its end, although that tween had not started at
    // 0.5 s.
    other.Kill(true);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 1.0f);
    EXPECT_EQ(events, (Events{"x done", "done"}));
}

TEST_F(SequenceTest, ChildrenAreDrivenOnlyByTheirSequence) {
    qmtest::LogCapture log;
    engine::Debug::SetEcho(false);
    auto child = MoveX(1, 1);
    auto seq = Sequence::Create();
    seq.Append(child);
    // Both calls are refused with a log message instead of an exception, and the child goes on
    // moving with its sequence.
    child.Pause();
    child.Kill();
    EXPECT_TRUE(log.Contains("controlled by its sequence"));
    EXPECT_TRUE(child.IsActive());
    Step(0.5);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_TRUE(child.IsPlaying());
    // A child has no play state of its own to change, but IsPlaying on it follows the sequence.
    seq.Pause();
    EXPECT_FALSE(child.IsPlaying());
    engine::Debug::SetEcho(true);
}

TEST_F(SequenceTest, RefusesWhatWouldBreakItsTimeline) {
    auto seq = Sequence::Create();
    auto nested = MoveX(1, 1);
    seq.Append(nested);
    // A tween can have one owner, and this one already belongs to seq.
    EXPECT_THROW(Sequence::Create().Append(nested), std::invalid_argument);
    EXPECT_THROW(seq.Append(seq), std::invalid_argument);
    // An endless child has no end, so nothing could be placed after it.
    EXPECT_THROW(seq.Append(MoveX(1, 1).SetLoops(-1)), std::invalid_argument);
    // Its place in the timeline is already settled, and a delay added now would no longer match
    // it.
    EXPECT_THROW(nested.SetDelay(1), std::logic_error);
    auto dead = MoveY(1, 1);
    dead.Kill();
    EXPECT_THROW(seq.Append(dead), std::invalid_argument);
    EXPECT_THROW(seq.AppendInterval(-1), std::invalid_argument);
    // Made before the Step, so that it has started on its own by the time a sequence is asked to
    // take it.
    auto running = MoveY(1, 1);
    Step(0.1);
    // The Step has started seq, which closes its timeline. That is a fault in the sequence's
    // state, hence logic_error, while an unsuitable child gives invalid_argument.
    EXPECT_THROW(seq.Append(MoveY(1, 1)), std::logic_error);
    EXPECT_THROW(Sequence::Create().Append(running), std::invalid_argument);
}

TEST_F(SequenceTest, RewindAndRestartPutChildrenBack) {
    auto seq = Sequence::Create();
    seq.Append(MoveX(1, 1).OnStart(Note("start"))).Append(MoveY(1, 1)).SetAutoKill(false);
    Step(1.5);
    seq.Rewind();
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
    Step(1);
    EXPECT_EQ(x, 0.0f);  // paused
    seq.Restart();
    Step(0.5);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_EQ(Count("start"), 2);
    // Goto takes seconds on the timeline and writes the children at once, without a Step: 1.5 is
    // past MoveX and halfway through MoveY.
    seq.Goto(1.5f);
    EXPECT_EQ(x, 1.0f);
    EXPECT_FLOAT_EQ(y, 0.5f);
}

// The handle is taken by value so the suspended coroutine keeps its own copy. The bool behind the
// pointer must outlive the task.
Task<> AwaitSequence(Sequence seq, bool* result) { *result = co_await seq; }

TEST_F(SequenceTest, CompletionOfASequenceCanBeAwaited) {
    auto seq = Sequence::Create();
    seq.Append(MoveX(1, 0.5f));
    bool result = false;
    auto task = AwaitSequence(seq, &result);
    Step(0.25);
    EXPECT_FALSE(task.IsCompleted());
    // The waiter resumes within the Step that ends the sequence, not one frame later.
    Step(0.25);
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_TRUE(result);
}

}  // namespace
