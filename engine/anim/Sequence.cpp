/*
 * Builds a timeline by passing each call on to the SequenceCore behind the handle, which does the
 * placing. Each builder call returns the Sequence itself for chaining, whereas the settings
 * inherited from Tween return a Tween&, so in one chain the builder calls come first.
 */
#include "engine/anim/Sequence.h"

#include <stdexcept>

#include "engine/anim/detail/SequenceCore.h"

namespace engine {

namespace {
// The cast is unchecked: it holds because a non-empty Sequence gets its core from Create. Pass
// only Sequence handles.
detail::SequenceCore& Seq(const Tween& t) {
    if (!t) throw std::logic_error("Invalid tween.");
    return static_cast<detail::SequenceCore&>(*t.Core());
}
}  // namespace

Sequence Sequence::Create() { return Sequence(detail::SequenceCore::Create()); }

Sequence& Sequence::Append(const Tween& tween) {
    // Only the sequence's own handle is checked here; the core of `tween` is passed on as it is.
    Seq(*this).Append(tween.Core());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    Seq(*this).Join(tween.Core());
    return *this;
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
    Seq(*this).Insert(at, tween.Core());
    return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
    Seq(*this).Prepend(tween.Core());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    Seq(*this).AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    Seq(*this).PrependInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) {
    // The callback is moved into the core's own form first, so the timeline owns it.
    Seq(*this).AppendCallback(detail::TweenCore::MakeCallback(std::move(callback)));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, Callback callback) {
    Seq(*this).InsertCallback(at, detail::TweenCore::MakeCallback(std::move(callback)));
    return *this;
}

Sequence& Sequence::PrependCallback(Callback callback) {
    Seq(*this).PrependCallback(detail::TweenCore::MakeCallback(std::move(callback)));
    return *this;
}

}  // namespace engine
