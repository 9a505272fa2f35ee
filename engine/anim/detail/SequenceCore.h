#pragma once
#include <memory>
#include <vector>

#include "engine/anim/detail/TweenCore.h"

namespace engine::detail {

// A timeline of tweens and callbacks. Children are kept in time order (ties
// in the order they were added) and moved in that order going forward, in
// reverse going back, so a tween that starts where another ends reads the
// value the other left.
class SequenceCore final : public TweenCore {
public:
    static std::shared_ptr<SequenceCore> Create();

    void Append(const std::shared_ptr<TweenCore>& child);
    void Join(const std::shared_ptr<TweenCore>& child);
    void Insert(double at, const std::shared_ptr<TweenCore>& child);
    void Prepend(const std::shared_ptr<TweenCore>& child);
    void AppendInterval(double seconds);
    void PrependInterval(double seconds);
    void AppendCallback(CallbackPtr callback);
    void InsertCallback(double at, CallbackPtr callback);
    void PrependCallback(CallbackPtr callback);

protected:
    void Render(long long loop, double pos, bool fireCallbacks) override;
    void BeginLoop(long long loop) override;
    void OnRewound() override;
    void OnStopped(bool silently) override;
    void ReleaseClosures() override;

private:
    SequenceCore();
    struct Item {
        double start = 0;
        std::shared_ptr<TweenCore> tween;  // or
        CallbackPtr callback;
        bool fired = false;  // in the current pass
    };
    void CheckOpen() const;
    void Adopt(const std::shared_ptr<TweenCore>& child);
    void Place(Item item, bool first);
    void Shift(double seconds);
    // Moves the children from the current sequence time to `to`.
    void RunChildren(double to, bool fireCallbacks);

    std::vector<Item> items_;
    double lastStart_ = 0;  // where the last added item starts (Join)
    double time_ = 0;       // the sequence time the children show
};

}  // namespace engine::detail
