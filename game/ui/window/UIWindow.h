#pragma once
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"

namespace UI {

class UIView;
class UIManager;

enum class UIWindowType { Loading = 0, Normal = 1 };

// The logic half of a screen: a plain object that lives from its opening to
// its closing (UIManager owns it), with a container object from the window
// pool and, once its template has loaded, a bound view.
class UIWindow : public std::enable_shared_from_this<UIWindow> {
public:
    UIWindow() = default;
    UIWindow(const UIWindow&) = delete;
    UIWindow& operator=(const UIWindow&) = delete;
    virtual ~UIWindow() = default;

    UIWindowType WindowType = UIWindowType::Normal;

    // The view component class, none for a window without a view.
    virtual std::optional<std::type_index> ViewClassType() const { return std::nullopt; }
    // The view template's address; empty for none.
    virtual std::string GetViewPath() const { return {}; }
    virtual bool IsVisible() const { return false; }
    virtual bool IsShown() const { return _isShown; }
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Close() = 0;
    virtual void ShowInternal() = 0;
    virtual void OpenInternal() = 0;
    virtual void CloseInternal() = 0;
    virtual void OnViewLoaded(UIView* view) { (void)view; }

    bool IsViewable() const { return ViewClassType().has_value(); }
    void SetWindowObjectAndName(engine::GameObject* obj, std::string name);
    const std::string& WindowName() const { return _windowName; }
    engine::GameObject* WindowObject() const { return _windowObject.Get(); }
    engine::RectTransform* WindowRoot() const { return _windowRoot.Get(); }

    // The window's own class name without namespaces or enclosing classes
    // ("UIHome" for UIHomeView::UIHome), and with them.
    std::string ClassName() const;
    std::string FullClassName() const;

protected:
    friend class UIManager;

    virtual void OnOpen() {}
    virtual void OnShow() {}
    virtual void OnViewBound() {}
    virtual void OnVisible() {}
    virtual void OnInvisible() {}
    virtual void OnHide() {}
    virtual void OnClose() {}

    // The component of the view class on a template instance, or none.
    virtual UIView* FindViewComponent(engine::GameObject* instance) const {
        (void)instance;
        return nullptr;
    }

    bool _isShown = false;
    bool _isViewBound = false;

private:
    std::string _windowName;
    engine::Ref<engine::GameObject> _windowObject;
    engine::Ref<engine::RectTransform> _windowRoot;
};

}  // namespace UI
