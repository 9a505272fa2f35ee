#pragma once
#include "engine/anim/Tween.h"

namespace engine {

// A tween made of tweens and callbacks laid on one timeline. Build it before
// it first runs (adding later fails with std::logic_error); the tweens added
// leave the top level and are driven, loop by loop, by the sequence, which
// kills them when it is killed. Its ease (Linear unless set) bends the
// sequence's own time.
//
// Callbacks fire once each time the playhead passes them going forward,
// also when Complete() or Kill(true) jumps to the end; in a yoyo loop's way
// back the tweens run backwards and no callback fires.
class Sequence : public Tween {
public:
    Sequence() = default;
    // A new empty sequence, playing (it completes at once if left empty).
    static Sequence Create();

    // At the end of the timeline.
    Sequence& Append(const Tween& tween);
    // At the start of the item added last (the start, if none).
    Sequence& Join(const Tween& tween);
    // At `at` seconds (a time below 0 means 0).
    Sequence& Insert(float at, const Tween& tween);
    // At the start, pushing everything else later by its length.
    Sequence& Prepend(const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(Callback callback);
    Sequence& InsertCallback(float at, Callback callback);
    // At the start, before anything else there.
    Sequence& PrependCallback(Callback callback);

private:
    explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}
};

}  // namespace engine
