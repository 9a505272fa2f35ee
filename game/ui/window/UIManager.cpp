/*
 * Carries windows from opening through the loading of their view to closing. OpenNewWindow takes a
 * container from the pool, files the window by order and by type, and starts LoadView, which waits
 * for the template and has LoadViewCallback hand an instance to the window. CloseWindow takes all
 * this back, and the missing entry in _windowHandles is how a load still waiting learns that its
 * window is gone. Canvas scaling and the measured screen sizes run beside this, refreshed when
 * marked stale.
 */
#include "game/ui/window/UIManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/input/EventSystem.h"
#include "engine/scene/Screen.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/ComponentRegistry.h"
#include "game/ui/window/UIView.h"
#include "game/common/TapDebug.h"

namespace UI {
namespace {

void LogError(const std::string& message) { TapDebug::LogError(message); }

// Keeps what follows the last "::", so "A::B" becomes "B"; a name without one comes back whole.
std::string ShortName(const std::string& full) {
    auto pos = full.rfind("::");
    return pos == std::string::npos ? full : full.substr(pos + 2);
}

}  // namespace

void UIManager::OnAwake() {
    // Settled first, because the pool receives the root in its constructor.
    if (!_uiRoot) _uiRoot = GetRectTransform();
    _windowPool = std::make_unique<WindowPool>(_uiRoot.Get(), GetTransform());
    if (_uiRootCanvas) _canvasScaler = _uiRootCanvas->GetComponent<engine::CanvasScaler>();
    SetCanvasScaler();
    // The listener holds a bare pointer to the manager, so OnDestroy has to remove it by this
    // handle.
    _willRenderHandle = engine::Canvas::WillRenderCanvases().Add([this] { UpdateCanvasPixelRect(); });
}

void UIManager::OnDestroy() {
    ComponentSingleton::OnDestroy();
    if (_willRenderHandle) engine::Canvas::WillRenderCanvases().Remove(_willRenderHandle);
    _willRenderHandle = 0;
    // The scene goes (the game quits): every window ends as a closed one
    // does, newest first, so what it started (its animations, its steps and
    // their waits) ends with it instead of outliving the scene. Nothing
    // opens, and nobody hears of these closes.
    auto open = std::move(_windowsQueue);
    // Both lists are empty before the first window ends, so a CloseInternal that calls back into
    // CloseWindow finds nothing open and closes nothing twice.
    _windowsQueue.clear();
    _windows.clear();
    for (auto it = open.rbegin(); it != open.rend(); ++it) (*it)->CloseInternal();
    // A view still loading reads as done once released, and its load ends.
    for (auto& [window, handle] : _windowHandles) handle.Release();
    _windowHandles.clear();
}

void UIManager::SetCanvasScaler() {
    float ratio = static_cast<float>(engine::Screen::Height()) / static_cast<float>(engine::Screen::Width());
    // Tall screens match the reference width and wider ones its height: 1080 x 1920 gives 1.78 and
    // a match of 0, 1536 x 2048 gives 1.33 and a match of 1.
    _isAdapterWithWidth = ratio >= 1.7f;
    if (_canvasScaler) {
        _canvasScaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        _canvasScaler->SetReferenceResolution({static_cast<float>(DesignResolutionX), static_cast<float>(DesignResolutionY)});
        _canvasScaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
        _canvasScaler->SetMatchWidthOrHeight(_isAdapterWithWidth ? 0.0f : 1.0f);
    }
    // The sizes are only marked stale here; UpdateCanvasPixelRect works them out before the next
    // canvas render, with the scale factor the canvas has by then.
    _canvasPixelRectDirty = true;
}

void UIManager::UpdateCanvasPixelRect() {
    if (!_canvasPixelRectDirty) return;
    _canvasPixelRectDirty = false;
    float s = _uiRootCanvas ? _uiRootCanvas->ScaleFactor() : 1.0f;
    _resolution = {static_cast<float>(engine::Screen::Width()) / s, static_cast<float>(engine::Screen::Height()) / s};
    auto safe = engine::Screen::SafeArea();
    _safeArea = {safe.x / s, safe.y / s, safe.width / s, safe.height / s};
    // What remains above the safe area, in canvas units: at scale 1, a height of 2400 with y = 60
    // and a safe height of 2240 leaves 100.
    _topSafeDist = _resolution.y - safe.y / s - safe.height / s;
}

std::shared_ptr<UIWindow> UIManager::FindWindow(std::type_index type) const {
    auto it = _windows.find(type);
    return it == _windows.end() ? nullptr : it->second;
}

std::map<std::string, UIManager::WindowClass, std::less<>>& UIManager::WindowClasses() {
    // Built on first use, so classes can be registered even before main, whatever the order of
    // static initialisation. The transparent comparator lets a string_view be looked up without
    // building a string.
    static std::map<std::string, WindowClass, std::less<>> classes;
    return classes;
}

std::shared_ptr<UIWindow> UIManager::OpenWindowOf(std::type_index type, const WindowFactory& make) {
    if (auto open = FindWindow(type)) {
        if (!open->IsShown()) open->ShowInternal();
        return open;
    }
    auto window = make();
    OpenNewWindow(window);
    return window;
}

std::shared_ptr<UIWindow> UIManager::OpenWindow(std::string_view className) {
    const auto& classes = WindowClasses();
    auto it = classes.find(className);
    if (it == classes.end()) {
        LogError("No window class is registered as " + std::string(className) + ".");
        return nullptr;
    }
    return OpenWindowOf(it->second.type, it->second.make);
}

std::shared_ptr<UIWindow> UIManager::GetWindow(std::string_view className) const {
    for (const auto& window : _windowsQueue) {
        if (window->ClassName() == className) return window;
    }
    return nullptr;
}

void UIManager::OpenNewWindow(const std::shared_ptr<UIWindow>& window) {
    auto* container = _windowPool->Get();
    window->SetWindowObjectAndName(container, window->ClassName() + "Window");
    // Filed before the load starts and OpenInternal runs, so code there that opens the same class
    // gets this window instead of making a second one.
    _windowsQueue.push_back(window);
    // The key is the object's real type and has to equal the T that OpenWindow and GetWindow look
    // up.
    _windows[std::type_index(typeid(*window))] = window;
    if (window->IsViewable()) LoadView(engine::Ref<UIManager>(this), window).Forget();
    window->OpenInternal();
    OnWindowOpenedEvent.Invoke(window.get());
    window->ShowInternal();
}

// Holds the manager by reference and the window by shared ownership, because either may be given
// up during the wait. The task is started with Forget, so exceptions, including those of
// LoadViewCallback, end here as error lines.
engine::Task<> UIManager::LoadView(engine::Ref<UIManager> self, std::shared_ptr<UIWindow> window) {
    try {
        std::string path = window->GetViewPath();
        if (path.empty()) {
            self->LoadViewCallback(window, std::nullopt);
            co_return;
        }
        ViewHandle handle = engine::AssetCatalog::Instance().Load<engine::ViewTemplate>(path);
        self->_windowHandles[window.get()] = handle;
        // A handle released by a close reads as done at once: the callback
        // then sees the window gone, and the catalogue frees the template
        // when its load completes.
        // Built outside the co_await: g++ 12 destroys a lambda temporary in
        // an awaited expression twice.
        std::function<bool()> loaded = [handle] { return handle.IsDone(); };
        engine::Task<> wait = engine::WaitUntil(std::move(loaded));
        co_await wait;
        if (!self) co_return;
        // A close erases the entry. Such a load still goes to the callback with its handle, which
        // drops it quietly; otherwise an ordinary close would be reported as a failed load.
        bool closed = !self->_windowHandles.contains(window.get());
        if (closed || (handle.IsValid() && handle.Status() == engine::LoadStatus::Succeeded)) {
            self->LoadViewCallback(window, handle);
        } else {
            self->LoadViewCallback(window, std::nullopt);
        }
    } catch (const std::exception& e) {
        LogError(e.what());
    } catch (...) {
        LogError(engine::Debug::DescribeException(std::current_exception()));
    }
}

void UIManager::LoadViewCallback(const std::shared_ptr<UIWindow>& pendingWindow, const std::optional<ViewHandle>& handle) {
    if (!handle) throw std::runtime_error(engine::Format("Load {0}'s view resource failed", pendingWindow->FullClassName()));
    // No window of this class is open any more, so the template is let go unless the close has
    // already released it.
    if (!FindWindow(std::type_index(typeid(*pendingWindow)))) {
        if (handle->IsValid()) handle->Release();
        return;
    }
    auto recorded = _windowHandles.find(pendingWindow.get());
    // The class is open but this instance has no entry: it was closed and another of its class
    // took its place. Entries are keyed by address, which cannot be reused meanwhile, as LoadView
    // still owns the old window.
    if (recorded == _windowHandles.end()) return;

    auto viewType = pendingWindow->ViewClassType();
    const std::string* viewName = viewType ? engine::ComponentRegistry::Instance().NameOf(*viewType) : nullptr;
    const auto& viewTemplate = handle->Result();
    // The view's component has to sit on the template's root under its registered name; an
    // unregistered view type fails just as a missing component does.
    if (viewTemplate && viewName && viewTemplate->RootHasComponent(*viewName)) {
        auto* instance = viewTemplate->Instantiate();
        pendingWindow->OnViewLoaded(pendingWindow->FindViewComponent(instance));
        return;
    }
    handle->Release();
    _windowHandles.erase(recorded);  // released here, so the close does not release it again
    std::string viewClass = viewName ? *viewName : (viewType ? ShortName(engine::detail::Demangle(viewType->name())) : "");
    throw std::runtime_error("Load " + pendingWindow->ClassName() + "'s view component:" + viewClass + " failed");
}

void UIManager::CloseWindow(UIWindow* window) {
    if (!window) return;
    auto open = FindWindow(std::type_index(typeid(*window)));
    if (open.get() == window) CloseWindow(std::type_index(typeid(*window)));
}

void UIManager::CloseWindow(std::type_index type) {
    // This local pointer keeps the window alive after both lists drop it, up to the closed event.
    auto window = FindWindow(type);
    if (!window) return;
    window->Hide();
    window->CloseInternal();
    if (auto* container = window->WindowObject()) {
        // The container goes back to the pool, so the old view is destroyed first; otherwise the
        // next window to use the container would inherit it.
        for (int i = 0; i < container->ChildCount(); ++i) engine::Object::Destroy(container->GetChild(i));
    }
    std::erase(_windowsQueue, window);
    _windows.erase(type);
    if (auto it = _windowHandles.find(window.get()); it != _windowHandles.end()) {
        it->second.Release();
        _windowHandles.erase(it);
    }
    if (_windowPool) _windowPool->Release(window->WindowObject());
    OnWindowClosedEvent.Invoke(window.get());
}

void UIManager::CloseNormalWindows() {
    // Walks a copy, because CloseWindow erases from the queue. A window that another's close has
    // already ended is skipped, as CloseWindow compares the instance.
    auto open = _windowsQueue;
    for (auto& window : open) {
        if (window->WindowType == UIWindowType::Normal) CloseWindow(window.get());
    }
}

void UIManager::EnableInput(bool isEnabled) {
    if (_isInputEnabled == isEnabled) return;
    _isInputEnabled = isEnabled;
    engine::EventSystem::Instance().SetInputEnabled(isEnabled);
}

}  // namespace UI
