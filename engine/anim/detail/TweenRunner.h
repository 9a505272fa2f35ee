#pragma once
#include <cstddef>
#include <memory>
#include <vector>

namespace engine::detail {

class TweenCore;

// Owns the top-level tweens and advances them in the player's update phase.
// It hooks the player on the first tween; a player reset drops the hook, and
// the next use notices, drops the tweens of before the reset (no callbacks,
// as the player drops its pending waits) and hooks again.
class TweenRunner {
public:
    static TweenRunner& Instance();

    void Add(std::shared_ptr<TweenCore> tween);
    void Remove(const TweenCore* tween);
    // One frame: each tween advances by the scaled or the unscaled time.
    // Tweens added meanwhile first move in the next frame.
    void Update(double deltaTime, double unscaledDeltaTime);

    int ActiveCount();
    int Kill(const void* target, bool complete);
    int KillAll(bool complete);

private:
    TweenRunner() = default;
    void SyncWithPlayer();
    std::vector<std::shared_ptr<TweenCore>> Snapshot() const;

    std::vector<std::shared_ptr<TweenCore>> tweens_;
    bool updating_ = false;
    bool hooked_ = false;
    std::weak_ptr<int> hook_;  // alive while our update handler is registered
};

}  // namespace engine::detail
