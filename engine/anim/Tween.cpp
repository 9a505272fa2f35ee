/*
 * Forwards the public tween handle to a shared TweenCore, which holds all the state, so a change
 * made through one copy shows in the others. An empty handle is treated in three ways: settings go
 * through Checked and throw, controls do nothing, and queries return a neutral value. Settings
 * return the handle itself for chaining.
 */
#include "engine/anim/Tween.h"

#include <stdexcept>

#include "engine/anim/detail/TweenCore.h"

namespace engine {

// Const only protects the handle, not the tween, so this can give out a mutable core. The
// reference doesn't keep the core alive; a call that may run user code needs its own shared_ptr
// copy, as in From.
detail::TweenCore& Tween::Checked() const {
    if (!core_) throw std::logic_error("Invalid tween.");
    return *core_;
}

Tween& Tween::SetDelay(float seconds) {
    Checked().SetDelay(seconds);
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    // nullopt records that no shape values were given, which the core can tell apart from an
    // explicit pair such as (1, 0).
    Checked().SetEase(ease, std::nullopt);
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    // Overshoot or amplitude first, period second, the order in which EvaluateEase takes them.
    Checked().SetEase(ease, std::pair{overshootOrAmplitude, period});
    return *this;
}

Tween& Tween::SetEase(AnimationCurve curve) {
    Checked().SetEase(std::move(curve));
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    Checked().SetLoops(loops, type);
    return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    Checked().SetIgnoreTimeScale(ignoreTimeScale);
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    Checked().SetAutoKill(autoKill);
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    Checked().SetTarget(target);
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    Checked().SetRelative(relative);
    return *this;
}

Tween& Tween::From(bool relative) {
    auto core = core_;  // the setter may drop this handle
    // On an empty handle the copy above is null as well, and Checked still throws before anything
    // changes.
    Checked().MakeFrom(relative);
    return *this;
}

Tween& Tween::OnStart(Callback callback) {
    // This and the setters below store straight into a field of the shared core, so copies of a
    // handle have one slot per kind between them and the last one set wins.
    Checked().onStart = detail::TweenCore::MakeCallback(std::move(callback));
    return *this;
}

Tween& Tween::OnPlay(Callback callback) {
    Checked().onPlay = detail::TweenCore::MakeCallback(std::move(callback));
    return *this;
}

Tween& Tween::OnUpdate(Callback callback) {
    Checked().onUpdate = detail::TweenCore::MakeCallback(std::move(callback));
    return *this;
}

Tween& Tween::OnStepComplete(Callback callback) {
    Checked().onStepComplete = detail::TweenCore::MakeCallback(std::move(callback));
    return *this;
}

Tween& Tween::OnComplete(Callback callback) {
    Checked().onComplete = detail::TweenCore::MakeCallback(std::move(callback));
    return *this;
}

Tween& Tween::OnKill(Callback callback) {
    Checked().onKill = detail::TweenCore::MakeCallback(std::move(callback));
    return *this;
}

// Controls copy the core first: a callback may reset the very handle that
// the call came through.
void Tween::Play() {
    if (auto core = core_) core->Play();
}

void Tween::Pause() {
    if (auto core = core_) core->Pause();
}

void Tween::Rewind(bool includeDelay) {
    if (auto core = core_) core->Rewind(includeDelay);
}

void Tween::Restart(bool includeDelay) {
    if (auto core = core_) core->Restart(includeDelay);
}

void Tween::Complete() {
    if (auto core = core_) core->Complete();
}

void Tween::Goto(float elapsed, bool andPlay) {
    if (auto core = core_) core->Goto(elapsed, andPlay);
}

void Tween::Kill(bool complete) {
    // If an OnKill callback assigns an empty Tween to this handle, the local copy still holds the
    // core until Kill returns. Calling through core_ directly could destroy the core in the middle
    // of its own method.
    if (auto core = core_) core->Kill(complete);
}

bool Tween::IsActive() const { return core_ && core_->IsActive(); }
bool Tween::IsPlaying() const { return core_ && core_->IsPlaying(); }
bool Tween::IsComplete() const { return core_ && core_->IsComplete(); }
float Tween::Elapsed(bool includeLoops) const { return core_ ? static_cast<float>(core_->Elapsed(includeLoops)) : 0.0f; }

float Tween::Duration(bool includeLoops) const {
    if (!core_) return 0.0f;
    // A 2-second loop played 3 times gives 6 with loops included and 2 without.
    return static_cast<float>(includeLoops ? core_->FullDuration() : core_->LoopDuration());
}

float Tween::Delay() const { return core_ ? static_cast<float>(core_->Delay()) : 0.0f; }
int Tween::Loops() const { return core_ ? core_->Loops() : 0; }
// 0 also stands for a tween still in its first loop; test the handle itself to tell an empty one
// apart.
int Tween::CompletedLoops() const { return core_ ? core_->CompletedLoops() : 0; }
const void* Tween::Target() const { return core_ ? core_->Target() : nullptr; }

Task<bool> Tween::Completion() const {
    // An already finished task, so awaiting an empty handle reads like awaiting a tween that was
    // killed, and nobody is left waiting.
    if (!core_) return Task<bool>::FromResult(false);
    return core_->Completion();
}

}  // namespace engine
