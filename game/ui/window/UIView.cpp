/*
 * Ties a view component to its window and turns button clicks into calls on the view.
 * OnBindInternal places the view and wires its buttons before OnBind, and marks it bound only at
 * the end, so if either step throws, OnUnbind will not run later. UnbindInternal clears the mark
 * first, which keeps OnUnbind to one run per binding even when an unbind is followed by OnDestroy.
 */
#include "game/ui/window/UIView.h"

#include <stdexcept>

#include "engine/scene/Ref.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Graphic.h"  // Selectable.h needs the complete type
#include "engine/ui/Selectable.h"
#include "game/ui/window/UIWindow.h"

namespace UI {

void UIView::OnBindInternal(UIWindow* window) {
    _window = window;
    _viewObject = GetGameObject();
    _viewRoot = GetRectTransform();
    if (auto* root = window ? window->WindowRoot() : nullptr) GetTransform()->SetParent(root, false);
    WireButtons();
    OnBind();
    _isBound = true;
}

void UIView::UnbindInternal() {
    if (!_isBound) return;
    _isBound = false;
    OnUnbind();
}

void UIView::SetVisible(bool visible) {
    if (visible == _isVisible) return;
    _isVisible = visible;
    GetGameObject()->SetActive(visible);
}

void UIView::OnDestroy() { UnbindInternal(); }

engine::Task<> UIView::WaitForCloseAnimationEnd(engine::Animator* animator, std::function<void()> callback) {
    const engine::AnimationClip* clip = animator ? animator->CurrentClip(0) : nullptr;
    if (!clip) co_return;
    // The clip length is in seconds: 0.5 becomes 500 ms, and fractions of a millisecond are cut
    // off.
    engine::Task<> wait = engine::Delay(static_cast<int>(animator->CurrentClipLength(0) * 1000.0f));
    co_await wait;
    if (callback) callback();
}

void UIView::WireButtons() {
    engine::Ref<UIView> self(this);
    // Filled on the first binding only; a later one finds the methods already there.
    if (_methods.empty()) RegisterMethods();
    for (auto* button : GetComponentsInChildren<engine::Button>(true)) {
        // A button that names a method calls it with its template argument; the others report
        // their name to OnButtonClick. An unknown method name throws here, at binding, rather than
        // at the click.
        if (!button->method.empty()) {
            auto it = _methods.find(button->method);
            if (it == _methods.end()) {
                throw std::invalid_argument(TypeName() + ": the button " + PathOf(button->GetGameObject()) + " binds the unknown method " +
                                            button->method);
            }
            const std::string argument = button->methodArgument;
            // The method is looked up again at each click, so one registered later under the same
            // name takes over. The reference guards against a click after the view is destroyed.
            button->onClick.AddListener([self, name = button->method, argument](const std::string&) {
                if (!self) return;
                auto found = self->_methods.find(name);
                if (found != self->_methods.end()) found->second(argument);
            });
            continue;
        }
        button->onClick.AddListener([self](const std::string& name) {
            if (self) self->OnButtonClick(name);
        });
    }
}

std::string UIView::PathOf(const engine::GameObject* object) const {
    std::string path;
    // Climbs from the object and stops below the view, so the path is relative to it, such as
    // "Panel/btn_Return".
    for (auto* t = object ? object->GetTransform() : nullptr; t && t != GetTransform(); t = t->Parent()) {
        path = path.empty() ? t->GetGameObject()->Name() : t->GetGameObject()->Name() + "/" + path;
    }
    return path;
}

}  // namespace UI
