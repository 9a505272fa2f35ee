/*
 * Keeps a sorted list of child tweens and callbacks and plays it as one tween. The building calls
 * place items and grow duration_, and are refused once the sequence has started, joined another or
 * been killed. After that the base class drives everything: it calls Render and BeginLoop, which
 * turn a loop position into a sequence time, and RunChildren moves the children there from time_.
 * User code can run during such a move, so the generation is checked after it and a superseded
 * move stops.
 */
#include "engine/anim/detail/SequenceCore.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/anim/detail/TweenRunner.h"

namespace engine::detail {

namespace {
double CheckedInterval(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0) {
        throw std::invalid_argument("A sequence interval must be a finite number of seconds, 0 or more.");
    }
    return seconds;
}

// A time before the start means the start.
double CheckedTime(double at) {
    if (std::isnan(at) || std::isinf(at)) throw std::invalid_argument("A sequence time must be a finite number.");
    return std::max(at, 0.0);
}
}  // namespace

// The length starts at 0 and grows with the items; the linear ease lets children run at their own
// pace unless another ease is set.
SequenceCore::SequenceCore() : TweenCore(0.0, Ease::Linear) {}

std::shared_ptr<SequenceCore> SequenceCore::Create() {
    std::shared_ptr<SequenceCore> s(new SequenceCore());
    TweenRunner::Instance().Add(s);
    return s;
}

void SequenceCore::CheckOpen() const {
    if (!active_) throw std::logic_error("The sequence was killed.");
    if (HasStarted() || IsNested()) {
        throw std::logic_error("A sequence cannot change once it has started or joined another sequence.");
    }
}

// Every check comes before Remove, so a rejected child stays with the runner and plays on by
// itself. An endless child is refused because its infinite length would make duration_ infinite.
// No cycle can form: a sequence already inside `child` is nested, and CheckOpen has turned it
// away.
void SequenceCore::Adopt(const std::shared_ptr<TweenCore>& child) {
    if (!child) throw std::invalid_argument("No tween to add to the sequence.");
    if (child.get() == this) throw std::invalid_argument("A sequence cannot contain itself.");
    if (!child->IsActive()) throw std::invalid_argument("A killed tween cannot join a sequence.");
    if (child->IsNested()) throw std::invalid_argument("The tween is already in a sequence.");
    if (child->HasStarted()) throw std::invalid_argument("A tween that has started cannot join a sequence.");
    if (child->IsEndless()) throw std::invalid_argument("An endless tween cannot join a sequence.");
    TweenRunner::Instance().Remove(child.get());
    child->parent_ = this;
}

// `first` decides ties. With starts 0, 1, 1, 2 a new item at 1 goes to index 1 when `first` is
// set, ahead of its equals, and to index 3 otherwise, behind them.
void SequenceCore::Place(Item item, bool first) {
    auto at = first ? std::lower_bound(items_.begin(), items_.end(), item.start,
                                       [](const Item& i, double t) { return i.start < t; })
                    : std::upper_bound(items_.begin(), items_.end(), item.start,
                                       [](double t, const Item& i) { return t < i.start; });
    items_.insert(at, std::move(item));
}

void SequenceCore::Shift(double seconds) {
    for (auto& item : items_) item.start += seconds;
    duration_ += seconds;
}

void SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& child) {
    CheckOpen();
    at = CheckedTime(at);
    Adopt(child);
    Place({at, child, nullptr}, false);
    lastStart_ = at;
    // An item that ends inside the sequence leaves the length alone: with length 2, a child of
    // length 0.5 at 1 changes nothing, while one of length 3 makes it 4.
    duration_ = std::max(duration_, at + child->TimelineLength());
}

void SequenceCore::Append(const std::shared_ptr<TweenCore>& child) { Insert(duration_, child); }

void SequenceCore::Join(const std::shared_ptr<TweenCore>& child) { Insert(lastStart_, child); }

void SequenceCore::Prepend(const std::shared_ptr<TweenCore>& child) {
    CheckOpen();
    Adopt(child);
    // Shifting comes before placing, so the new child stays at 0 while the others make room for
    // its delay and loops.
    Shift(child->TimelineLength());
    Place({0.0, child, nullptr}, true);
    lastStart_ = 0.0;
}

void SequenceCore::AppendInterval(double seconds) {
    CheckOpen();
    seconds = CheckedInterval(seconds);
    // A Join after this starts where the gap starts, an Append where it ends: with length 2 and an
    // interval of 1, at 2 and at 3.
    lastStart_ = duration_;
    duration_ += seconds;
}

void SequenceCore::PrependInterval(double seconds) {
    CheckOpen();
    Shift(CheckedInterval(seconds));
    lastStart_ = 0.0;
}

void SequenceCore::AppendCallback(CallbackPtr callback) { InsertCallback(duration_, std::move(callback)); }

void SequenceCore::InsertCallback(double at, CallbackPtr callback) {
    CheckOpen();
    at = CheckedTime(at);
    Place({at, nullptr, std::move(callback)}, false);
    lastStart_ = at;
    duration_ = std::max(duration_, at);
}

void SequenceCore::PrependCallback(CallbackPtr callback) {
    CheckOpen();
    Place({0.0, nullptr, std::move(callback)}, true);
    lastStart_ = 0.0;
}

void SequenceCore::Render(long long loop, double pos, bool fireCallbacks) {
    // The ease bends the time of the whole sequence, and a yoyo loop runs it back: with length 4
    // and a linear ease, position 1 of loop 1 gives time 3.
    double to = duration_ > 0.0 ? static_cast<double>(Fraction(loop, pos)) * duration_ : 0.0;
    RunChildren(to, fireCallbacks);
}

void SequenceCore::BeginLoop(long long loop) {
    bool backwards = loopType_ == LoopType::Yoyo && loop % 2 == 1;
    // A backward yoyo loop starts where the forward one ended, so the children need no jump. The
    // fired flags stay set until the next forward loop.
    if (backwards) return;
    // A forward loop: restarting loops first put the children back.
    if (loopType_ != LoopType::Yoyo) {
        auto gen = generation_;
        // Without this, time_ would still be at the end and the next Render would take the
        // backward branch.
        RunChildren(0.0, false);
        if (Interrupted(gen)) return;
    }
    // The jump above clears flags only for callbacks later than 0, and a yoyo sequence makes no
    // jump, so all are cleared here.
    for (auto& item : items_) item.fired = false;
}

void SequenceCore::RunChildren(double to, bool fireCallbacks) {
    // Holds off ReleaseClosures, which empties items_, so `item` stays valid if user code kills
    // the sequence.
    Busy busy(*this);
    auto gen = generation_;
    double from = time_;
    // Set first: user code run on the way that moves the sequence again
    // goes on from here; the flags keep callbacks from firing twice.
    time_ = to;
    if (to >= from) {
        for (std::size_t i = 0; i < items_.size(); ++i) {
            Item& item = items_[i];
            if (item.tween) {
                double local = to - item.start;
                if (local < 0.0 && !item.tween->touched_) continue;
                auto child = item.tween;
                // Children already past their end are called too; MoveTimeline clamps to their
                // length and returns without rendering when nothing changed.
                child->MoveTimeline(local);
            } else {
                if (!fireCallbacks || item.fired || item.start > to) continue;
                item.fired = true;
                auto callback = item.callback;
                if (callback) CallUser(*callback);
            }
            if (Interrupted(gen)) return;
        }
    } else {
        // Runs in reverse so that, where two tweens write the same value, the earlier one writes
        // last. The test before the decrement keeps the unsigned index from wrapping.
        for (std::size_t i = items_.size(); i-- > 0;) {
            Item& item = items_[i];
            if (item.tween) {
                if (!item.tween->touched_) continue;
                auto child = item.tween;
                child->MoveTimeline(to - item.start);
                if (Interrupted(gen)) return;
            } else if (!fireCallbacks && item.start > to) {
                // A jump back: callbacks after the new time are due again.
                item.fired = false;
            }
        }
    }
}

// Clears the started state all the way down, so children capture start values and fire OnStart
// again on the next pass.
void SequenceCore::OnRewound() {
    TweenCore::OnRewound();
    for (auto& item : items_) {
        item.fired = false;
        if (item.tween) item.tween->OnRewound();
    }
}

void SequenceCore::OnStopped(bool silently) {
    for (auto& item : items_) {
        // Stop is called directly because Kill ignores nested tweens. The children's OnKill runs
        // before the sequence's own.
        if (item.tween) item.tween->Stop(silently);
    }
}

void SequenceCore::ReleaseClosures() {
    TweenCore::ReleaseClosures();
    items_.clear();
}

}  // namespace engine::detail
