#include "core/threading/FrameContext.h"

#include <optional>

#include "engine/scene/Transform.h"

namespace Plinthar::GameServices {

FrameContext& FrameContext::Instance() {
    static FrameContextImpl instance;
    return instance;
}

engine::EventHandle FrameContextImpl::AddFirstFrameHandler(std::function<void()> handler) {
    if (!handler) return 0;
    auto* host = AppEventHost::Instance();
    if (host->IsStarted()) {
        handler();
        return 0;
    }
    return host->OnStartEvent.Add(std::move(handler));
}

void FrameContextImpl::RemoveFirstFrameHandler(engine::EventHandle handle) {
    if (AppEventHost::Exists()) AppEventHost::Instance()->OnStartEvent.Remove(handle);
}

engine::EventHandle FrameContextImpl::AddUpdateHandler(std::function<void()> handler) {
    if (!handler) return 0;
    auto* component = component_.Get();
    if (!component) {
        component = AppEventHost::Instance()->GetGameObject()->AddComponent<FrameComponent>();
        component_ = component;
    }
    return component->OnUpdateEvent.Add(std::move(handler));
}

void FrameContextImpl::RemoveUpdateHandler(engine::EventHandle handle) {
    auto* component = component_.Get();
    if (!component) return;
    component->OnUpdateEvent.Remove(handle);
    if (component->ObserverCount() == 0) {
        engine::Object::Destroy(component);
        component_.Reset();
    }
}

int FrameContextImpl::StartCoroutine(AppEventHost::Routine routine) {
    return AppEventHost::Instance()->StartCoroutine(std::move(routine));
}

void FrameContextImpl::StopCoroutine(int id) {
    if (AppEventHost::Exists()) AppEventHost::Instance()->StopCoroutine(id);
}

void FrameContextImpl::AttachChild(engine::GameObject* object, bool worldPositionStays) {
    if (!object) return;
    object->GetTransform()->SetParent(AppEventHost::Instance()->GetTransform(), worldPositionStays);
}

namespace {

struct FirstFrame {
    bool isMonoStarted = false;
    std::optional<engine::TaskCompletionSource<bool>> pending;
};

FirstFrame& F() {
    static FirstFrame f;
    return f;
}

}  // namespace

engine::Task<bool> InitializerUtils::WaitForMonoFirstStarted() {
    auto& f = F();
    if (f.isMonoStarted) return engine::Task<bool>::FromResult(true);
    if (f.pending) return f.pending->GetTask();
    f.pending.emplace();
    auto task = f.pending->GetTask();
    auto handle = std::make_shared<engine::EventHandle>(0);
    *handle = FrameContext::Instance().AddFirstFrameHandler([handle] {
        FrameContext::Instance().RemoveFirstFrameHandler(*handle);
        auto& state = F();
        state.isMonoStarted = true;
        if (state.pending) {
            auto source = *state.pending;
            state.pending.reset();
            source.TrySetResult(true);
        }
    });
    return task;
}

bool InitializerUtils::IsMonoStarted() { return F().isMonoStarted; }

void InitializerUtils::Reset() {
    F().isMonoStarted = false;
    F().pending.reset();
}

}  // namespace Plinthar::GameServices
