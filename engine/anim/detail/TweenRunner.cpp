/*
 * Keeps a list of shared tweens and advances it once per frame from a handler on the player's
 * update event. Add, ActiveCount and the kill calls run SyncWithPlayer first, so a player reset is
 * noticed before they use the list. Update walks the list with removal held off, then sweeps out
 * tweens that are inactive or nested.
 */
#include "engine/anim/detail/TweenRunner.h"

#include <algorithm>

#include "engine/anim/detail/TweenCore.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"

namespace engine::detail {

TweenRunner& TweenRunner::Instance() {
    static TweenRunner r;
    return r;
}

void TweenRunner::SyncWithPlayer() {
    if (hooked_ && !hook_.expired()) return;
    if (hooked_) {
        // The list is emptied before the first Abandon, so a Remove that comes back from it cannot
        // touch the vector being walked.
        auto stale = std::move(tweens_);
        tweens_.clear();
        for (auto& t : stale) t->Abandon();
    }
    // The handler owns the token, so the token dies when the player clears
    // its handlers.
    auto token = std::make_shared<int>(0);
    hook_ = token;
    hooked_ = true;
    Player::Instance().OnUpdate.Add([token] {
        (void)token;
        TweenRunner::Instance().Update(Time::DeltaTime(), Time::UnscaledDeltaTime());
    });
}

void TweenRunner::Add(std::shared_ptr<TweenCore> tween) {
    SyncWithPlayer();
    tweens_.push_back(std::move(tween));
}

void TweenRunner::Remove(const TweenCore* tween) {
    // Erasing during the pass would shift later tweens down one index, and the loop would skip
    // one.
    if (updating_) return;  // swept after the frame's pass
    std::erase_if(tweens_, [&](const std::shared_ptr<TweenCore>& t) { return t.get() == tween; });
}

void TweenRunner::Update(double deltaTime, double unscaledDeltaTime) {
    if (updating_) return;
    updating_ = true;
    // Fixed before the pass: with three tweens at the start, one added meanwhile gets index 3 and
    // waits. The size check in the loop covers a list that shrinks.
    std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count && i < tweens_.size(); ++i) {
        auto tween = tweens_[i];  // the list may grow while the tween runs
        if (!tween->IsActive() || tween->IsNested()) continue;
        tween->Advance(tween->IgnoresTimeScale() ? unscaledDeltaTime : deltaTime);
    }
    updating_ = false;
    std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& t) { return !t->IsActive() || t->IsNested(); });
    // A running tween (a delay included) needs every frame.
    if (!tweens_.empty()) Player::Instance().RequestFrame();
}

std::vector<std::shared_ptr<TweenCore>> TweenRunner::Snapshot() const {
    std::vector<std::shared_ptr<TweenCore>> out;
    for (auto& t : tweens_) {
        if (t->IsActive() && !t->IsNested()) out.push_back(t);
    }
    return out;
}

int TweenRunner::ActiveCount() {
    SyncWithPlayer();
    return static_cast<int>(Snapshot().size());
}

int TweenRunner::Kill(const void* target, bool complete) {
    SyncWithPlayer();
    int killed = 0;
    for (auto& t : Snapshot()) {
        // Checked again because an earlier Kill in this loop may have ended this tween too; it is
        // then not counted.
        if (t->Target() != target || !t->IsActive()) continue;
        t->Kill(complete);
        ++killed;
    }
    return killed;
}

int TweenRunner::KillAll(bool complete) {
    SyncWithPlayer();
    int killed = 0;
    for (auto& t : Snapshot()) {
        if (!t->IsActive()) continue;
        t->Kill(complete);
        ++killed;
    }
    return killed;
}

}  // namespace engine::detail
