#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/AssetHandle.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ViewTemplate.h"
#include "game/common/ComponentSingleton.h"
#include "game/ui/window/UIWindow.h"
#include "game/ui/window/WindowPool.h"

namespace UI {

// Owns every open window: one per class, each with a pooled container and,
// once its template "UI/<Class>" has loaded, a bound view. Sits on the
// scene's UI root object; main thread only.
class UIManager : public ComponentSingleton<UIManager> {
public:
    static constexpr bool kCloneable = false;
    static constexpr int DesignResolutionX = 1080;
    static constexpr int DesignResolutionY = 2135;
    static constexpr float DesignResolutionRatio = 2135.0f / 1080.0f;

    using ViewHandle = engine::AssetHandle<std::shared_ptr<engine::ViewTemplate>>;

    // Scene-set references, read when the manager wakes.
    void SetUIRoot(engine::RectTransform* root) { _uiRoot = root; }
    void SetUICamera(engine::Camera* camera) { _uiCamera = camera; }
    void SetUIRootCanvas(engine::Canvas* canvas) { _uiRootCanvas = canvas; }

    // The open window of class T, made and opened when there is none; an
    // open but hidden one is shown and brought to the front. Its view
    // arrives on a later frame: wait for IsVisible().
    template <class T>
    std::shared_ptr<T> OpenWindow();
    template <class T>
    std::shared_ptr<T> GetWindow() const;

    // Window classes by name, for code that opens a window of a layer above
    // its own and so cannot name its class. The name is the window's
    // ClassName(): "UIPermission" for UIPermissionView::UIPermission.
    template <class T>
    static void RegisterWindowClass(const std::string& name);
    // OpenWindow<T>() for the class registered under `className`; none, with
    // an error line, for a name nobody registered.
    std::shared_ptr<UIWindow> OpenWindow(std::string_view className);
    // The open window whose ClassName() is `className`, or none.
    std::shared_ptr<UIWindow> GetWindow(std::string_view className) const;
    // The newest open window when it is a T, else none.
    template <class T>
    std::shared_ptr<T> GetUpperWindow() const;
    template <class T>
    void CloseWindow() {
        CloseWindow(std::type_index(typeid(T)));
    }
    // Closes this very window; nothing when it is no longer the open window
    // of its class.
    void CloseWindow(UIWindow* window);
    void CloseWindow(std::type_index type);
    // Every open window of type Normal; Loading windows stay.
    void CloseNormalWindows();
    void EnableInput(bool isEnabled);

    engine::Camera* UICamera() const { return _uiCamera.Get(); }
    engine::RectTransform* UIRoot() const { return _uiRoot.Get(); }
    engine::Canvas* UIRootCanvas() const { return _uiRootCanvas.Get(); }
    engine::Rect SafeArea() const { return _safeArea; }
    float TopSafeDist() const { return _topSafeDist; }
    engine::Vector2 Resolution() const { return _resolution; }
    bool IsInputEnabled() const { return _isInputEnabled; }
    bool IsAdapterWithWidth() const { return _isAdapterWithWidth; }
    // Open windows in opening order; the last is the upper one.
    const std::vector<std::shared_ptr<UIWindow>>& Windows() const { return _windowsQueue; }

    engine::Event<UIWindow*> OnWindowOpenedEvent;
    engine::Event<UIWindow*> OnWindowClosedEvent;

    void OnDestroy() override;

protected:
    void OnAwake() override;

private:
    using WindowFactory = std::function<std::shared_ptr<UIWindow>()>;
    struct WindowClass {
        std::type_index type;
        WindowFactory make;
    };
    static std::map<std::string, WindowClass, std::less<>>& WindowClasses();

    // The open window of `type`, shown again when hidden; else a new one from `make`.
    std::shared_ptr<UIWindow> OpenWindowOf(std::type_index type, const WindowFactory& make);
    void SetCanvasScaler();
    void UpdateCanvasPixelRect();
    void OpenNewWindow(const std::shared_ptr<UIWindow>& window);
    std::shared_ptr<UIWindow> FindWindow(std::type_index type) const;
    static engine::Task<> LoadView(engine::Ref<UIManager> self, std::shared_ptr<UIWindow> window);
    void LoadViewCallback(const std::shared_ptr<UIWindow>& pendingWindow, const std::optional<ViewHandle>& handle);

    engine::Ref<engine::RectTransform> _uiRoot;
    engine::Ref<engine::Camera> _uiCamera;
    engine::Ref<engine::Canvas> _uiRootCanvas;
    engine::Ref<engine::CanvasScaler> _canvasScaler;

    std::map<std::type_index, std::shared_ptr<UIWindow>> _windows;
    std::vector<std::shared_ptr<UIWindow>> _windowsQueue;
    std::map<const UIWindow*, ViewHandle> _windowHandles;
    std::unique_ptr<WindowPool> _windowPool;

    engine::Rect _safeArea;
    float _topSafeDist = 0;
    engine::Vector2 _resolution;
    bool _isInputEnabled = true;
    bool _isAdapterWithWidth = false;
    bool _canvasPixelRectDirty = true;
    engine::EventHandle _willRenderHandle = 0;
};

template <class T>
std::shared_ptr<T> UIManager::OpenWindow() {
    static_assert(std::is_base_of_v<UIWindow, T>, "windows derive from UI::UIWindow");
    return std::static_pointer_cast<T>(OpenWindowOf(typeid(T), [] { return std::make_shared<T>(); }));
}

template <class T>
void UIManager::RegisterWindowClass(const std::string& name) {
    static_assert(std::is_base_of_v<UIWindow, T>, "windows derive from UI::UIWindow");
    WindowClasses().insert_or_assign(name, WindowClass{typeid(T), [] { return std::make_shared<T>(); }});
}

template <class T>
std::shared_ptr<T> UIManager::GetWindow() const {
    return std::static_pointer_cast<T>(FindWindow(typeid(T)));
}

template <class T>
std::shared_ptr<T> UIManager::GetUpperWindow() const {
    if (_windowsQueue.empty()) return nullptr;
    return std::dynamic_pointer_cast<T>(_windowsQueue.back());
}

}  // namespace UI
