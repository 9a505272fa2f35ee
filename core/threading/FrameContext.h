#pragma once
#include <functional>
#include <memory>

#include "core/threading/AppEventHost.h"
#include "engine/core/Event.h"

namespace engine {
class GameObject;
}

namespace Plinthar::GameServices {

// Raises its update event every frame while it has handlers; lives on the
// AppEventHost object.
class FrameComponent : public engine::Component {
public:
    static constexpr bool kCloneable = false;
    engine::Event<> OnUpdateEvent;
    // The number of per-frame handlers.
    int ObserverCount() const { return static_cast<int>(OnUpdateEvent.Count()); }

protected:
    void Update() override { OnUpdateEvent.Invoke(); }
};

// The packages' view of the frame loop, built on AppEventHost. Main thread only.
class FrameContext {
public:
    virtual ~FrameContext() = default;
    // Runs at the first frame, or at once when that has passed.
    virtual engine::EventHandle AddFirstFrameHandler(std::function<void()> handler) = 0;
    virtual void RemoveFirstFrameHandler(engine::EventHandle handle) = 0;
    virtual engine::EventHandle AddUpdateHandler(std::function<void()> handler) = 0;
    // The frame component goes with its last handler.
    virtual void RemoveUpdateHandler(engine::EventHandle handle) = 0;
    virtual int StartCoroutine(AppEventHost::Routine routine) = 0;
    virtual void StopCoroutine(int id) = 0;
    // Puts `object` under the host's object; null is ignored.
    virtual void AttachChild(engine::GameObject* object, bool worldPositionStays = true) = 0;

    // The shared instance (a FrameContextImpl).
    static FrameContext& Instance();
};

class FrameContextImpl : public FrameContext {
public:
    engine::EventHandle AddFirstFrameHandler(std::function<void()> handler) override;
    void RemoveFirstFrameHandler(engine::EventHandle handle) override;
    engine::EventHandle AddUpdateHandler(std::function<void()> handler) override;
    void RemoveUpdateHandler(engine::EventHandle handle) override;
    int StartCoroutine(AppEventHost::Routine routine) override;
    void StopCoroutine(int id) override;
    void AttachChild(engine::GameObject* object, bool worldPositionStays = true) override;

    // The frame component, if one is attached.
    FrameComponent* Component() const { return component_.Get(); }

private:
    engine::Ref<FrameComponent> component_;
};

// Waits for the player's first frame.
class InitializerUtils {
public:
    // Complete once the first frame has run; before that one shared task,
    // made on the first call, that completes with true at the first frame.
    static engine::Task<bool> WaitForMonoFirstStarted();
    static engine::Task<bool> WaitForFirstFrameStarted() { return WaitForMonoFirstStarted(); }
    static bool IsMonoStarted();
    // Forgets the first frame (tests).
    static void Reset();
};

}  // namespace Plinthar::GameServices
