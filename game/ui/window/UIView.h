#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/scene/RectTransform.h"
#include "engine/tasks/Task.h"
#include "game/ui/window/UIViewBase.h"

namespace UI {

class UIWindow;

// The component half of a screen: sits on the root of the view template,
// holds the template's references and hears the clicks of every button
// under it by the button's object name.
class UIView : public UIViewBase {
public:
    static constexpr bool kRequiresRectTransform = true;

    engine::GameObject* ViewObject() const { return _viewObject; }
    engine::RectTransform* ViewRoot() const { return _viewRoot; }
    UIWindow* Window() const { return _window; }
    bool IsVisible() const { return _isVisible; }
    bool IsBound() const { return _isBound; }

    // Binds the view to its window: parents it under the window's container
    // (local placement), wires the buttons, OnBind().
    void OnBindInternal(UIWindow* window);
    // Clears the binding and runs OnUnbind(); nothing when not bound.
    void UnbindInternal();
    void SetVisible(bool visible);

    // Waits the length of the clip playing on the animator's first layer (in
    // whole milliseconds of game time), then calls `callback`; completes at
    // once, without the call, when no clip plays.
    static engine::Task<> WaitForCloseAnimationEnd(engine::Animator* animator, std::function<void()> callback = {});

    // Methods the view's buttons may name in their template; registered in
    // RegisterMethods, before the buttons are wired.
    using Method = std::function<void(const std::string&)>;
    void RegisterMethod(const std::string& name, Method method) { _methods[name] = std::move(method); }

    virtual void OnBind() {}
    virtual void OnButtonClick(const std::string& buttonName) { (void)buttonName; }
    virtual void OnUnbind() {}

protected:
    void OnDestroy() override;

    virtual void RegisterMethods() {}

private:
    void WireButtons();
    std::string PathOf(const engine::GameObject* object) const;

    engine::GameObject* _viewObject = nullptr;
    engine::RectTransform* _viewRoot = nullptr;
    UIWindow* _window = nullptr;
    bool _isVisible = true;
    bool _isBound = false;
    std::map<std::string, Method> _methods;
};

}  // namespace UI
