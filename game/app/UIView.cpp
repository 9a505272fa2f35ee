/*
 * Ties a view to its window: binding parents it under the window's root, then runs OnBind;
 * unbinding runs OnUnbind at most once per bind.
 */
#include "game/app/UIView.h"

#include "game/app/UIWindow.h"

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
    // Cleared first, so a nested call or the later OnDestroy does not run OnUnbind twice.
    _isBound = false;
    OnUnbind();
}

void UIView::SetVisible(bool visible) {
    if (visible == _isVisible) return;
    _isVisible = visible;
    GetGameObject()->SetActive(visible);
}

void UIView::OnDestroy() { UnbindInternal(); }

void UIView::WireButtons() {
    // Buttons report their object names here once the engine's buttons are in.
}

}  // namespace UI
