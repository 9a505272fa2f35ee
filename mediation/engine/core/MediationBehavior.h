#pragma once
#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

#include "core/threading/SingletonComponent.h"
#include "engine/core/Event.h"

namespace Tarnwick::Core {

// The mediation's hidden anchor in the scene: it runs work queued from any
// thread in its frame step and relays the player's focus changes.
class MediationBehavior : public Plinthar::GameServices::SingletonComponent<MediationBehavior> {
public:
    // Has focus.
    engine::Event<bool> FocusChangedEvent;

    // At once on the main thread, else posted to it. A null action is
    // std::invalid_argument "The action can not be null.".
    static void RunOnMainThread(std::function<void()> action);
    // In the next frame step, in the order queued. Any thread.
    static void ExecuteInUpdate(std::function<void()> action);
    // Tests: what is queued is dropped.
    static void ClearQueue();

    std::string ObjectName() const override { return "VesmerMediation"; }

protected:
    void OnSingletonAwake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static std::mutex& QueueLock();
    static std::vector<std::function<void()>>& Queue();
    static inline std::atomic<bool> _queueEmpty{true};
    engine::EventHandle _focus = 0;
};

}  // namespace Tarnwick::Core
