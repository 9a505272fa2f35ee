#pragma once
#include <optional>
#include <string>
#include <typeindex>

#include "engine/anim/Tween.h"
#include "engine/scene/Ref.h"
#include "game/ui/window/UIView.h"
#include "game/ui/window/UIWindow.h"

namespace UI {

// What every window with a view does, whatever its view class.
class UIViewWindowBase : public UIWindow {
public:
    std::string GetViewPath() const override { return "UI/" + ClassName(); }
    bool IsVisible() const override { return _isShown && _isViewBound; }
    void Show() override;
    void Hide() override;
    void Close() override;
    void ShowInternal() override;
    void OpenInternal() override { OnOpen(); }
    void CloseInternal() override;
    void OnViewLoaded(UIView* view) override;

protected:
    UIView* BoundView() const { return _view.Get(); }
    // Applies the view's screen adaptation items, then lays it out again.
    void MakeAdapting(UIView* view);
    // Fades the view's canvas group in (or out) over 0.3 s; none without one.
    engine::Tween AnimationToShow(bool isShow);
    void StopFade();

    engine::Tween _aniShow;

private:
    engine::Ref<UIView> _view;
};

// A window whose view is a T; its template is "UI/" + the window's class name.
template <class T>
class UIViewWindow : public UIViewWindowBase {
public:
    T* View() const { return static_cast<T*>(BoundView()); }
    std::optional<std::type_index> ViewClassType() const override { return std::type_index(typeid(T)); }

protected:
    UIView* FindViewComponent(engine::GameObject* instance) const override {
        return instance ? instance->GetComponent<T>() : nullptr;
    }
};

}  // namespace UI
