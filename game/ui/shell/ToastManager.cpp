/*
 * Shows queued messages one by one with pooled toast views. ShowToast queues a text and, when
 * nothing is up, ShowToastFromQueue takes a view from the pool for the front message. That message
 * stays at the front while it shows, and HideToast removes it, returns the view and starts the
 * next. Each view's template handle is held in a map until the view is destroyed.
 */
#include "game/ui/shell/ToastManager.h"

#include <algorithm>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/ui/window/UIManager.h"

namespace {

constexpr const char* kToastTemplate = "UI/UIToast";

}  // namespace

ToastManager::ToastManager() { Init(); }

ToastManager::~ToastManager() {
    // Goes first because the pool's destroy callback looks its toasts up in the handle map; the
    // loop then releases what is left, such as the handle of a toast still showing.
    _toastPools.reset();  // releases the idle toasts' handles
    for (auto& [toast, handle] : _toastHandles) {
        if (handle.IsValid()) handle.Release();
    }
}

void ToastManager::Init() {
    if (_toastPools) return;
    // The pool gets no callbacks for taking or returning a toast; GetAndShow and HideToast switch
    // the object on and off themselves.
    _toastPools = std::make_unique<engine::ObjectPool<engine::Ref<UIToast>>>(
        [this] { return CreateToast(); }, nullptr, nullptr, [this](engine::Ref<UIToast>& t) { DestroyToast(t); },
        /*collectionCheck=*/false, 5, 5);
    auto* manager = UI::UIManager::Instance();
    auto* go = engine::GameObject::CreateUI("Toast", manager ? manager->UIRoot() : nullptr);
    // The engine has no render layers; the toast canvas sorts above the rest.
    _root = go->GetRectTransform();
    _root->SetLocalPosition({0, 0, 0});
    _root->SetLocalEulerAngles({0, 0, 0});
    _root->SetLocalScale({1, 1, 1});
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(SortingOrder);
}

void ToastManager::ShowToast(const std::string& text) {
    // The showing message is still in the queue, so repeating it while it is up adds nothing.
    if (std::find(_messagesQueue.begin(), _messagesQueue.end(), text) == _messagesQueue.end()) {
        _messagesQueue.push_back(text);
    }
    if (!_isHasToast) ShowToastFromQueue();
}

void ToastManager::ShowToastFromQueue() {
    while (!_messagesQueue.empty() && !_isHasToast) {
        GetAndShow(_messagesQueue.front());
        // A toast that could not be made is dropped, so the ones after it
        // still show.
        if (!_isHasToast) _messagesQueue.pop_front();
    }
}

void ToastManager::GetAndShow(const std::string& text) {
    UIToast* toast = _toastPools->Get().Get();
    // CreateToast answers a failure with an empty reference; leaving the flag false tells the
    // caller's loop to drop this message.
    if (!toast) return;
    toast->GetGameObject()->SetActive(true);
    _isHasToast = true;
    toast->SetText(text);
    // What the player was told, for whoever reads the log afterwards.
    engine::Debug::Log("Toast: " + text);
}

void ToastManager::HideToast(UIToast* toast) {
    // Removes the message that was showing; left in place, it would be shown again by the call
    // below.
    if (!_messagesQueue.empty()) _messagesQueue.pop_front();
    if (toast) {
        toast->GetGameObject()->SetActive(false);
        _toastPools->Release(engine::Ref<UIToast>(toast));
    }
    // Must be cleared before the next call, whose loop runs only while no toast is up.
    _isHasToast = false;
    ShowToastFromQueue();
}

engine::Ref<UIToast> ToastManager::CreateToast() {
    try {
        Handle handle = engine::AssetCatalog::Instance().Load<engine::ViewTemplate>(kToastTemplate);
        // Blocks until the template is loaded, so the pool gets a finished toast within the same
        // call.
        const auto& viewTemplate = handle.WaitForCompletion();
        if (handle.Status() != engine::LoadStatus::Succeeded || !viewTemplate) {
            // The error is taken from the handle before the handle is released.
            auto error = handle.OperationException();
            handle.Release();
            if (error) std::rethrow_exception(error);
            throw std::runtime_error(std::string(kToastTemplate) + " did not load");
        }
        auto* instance = viewTemplate->Instantiate(_root.Get());
        auto* toast = instance->GetComponent<UIToast>();
        if (!toast) {
            engine::Object::Destroy(instance);
            handle.Release();
            throw std::runtime_error(std::string(kToastTemplate) + " has no UIToast component");
        }
        // Kept under the toast's address so that DestroyToast can release exactly the handle this
        // instance was made from.
        _toastHandles[toast] = handle;
        return engine::Ref<UIToast>(toast);
    } catch (...) {
        engine::Debug::LogError("Toast view could not be made: " + engine::Debug::DescribeException(std::current_exception()));
        return {};
    }
}

void ToastManager::DestroyToast(engine::Ref<UIToast>& toast) {
    UIToast* raw = toast.Get();
    if (!raw) return;
    auto it = _toastHandles.find(raw);
    if (it != _toastHandles.end()) {
        if (it->second.IsValid()) it->second.Release();
        _toastHandles.erase(it);
    }
    engine::Object::Destroy(raw->GetGameObject());
}
