#include "game/ui/window/UIView.h"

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
    engine::Task<> wait = engine::Delay(static_cast<int>(animator->CurrentClipLength(0) * 1000.0f));
    co_await wait;
    if (callback) callback();
}

void UIView::WireButtons() {
    engine::Ref<UIView> self(this);
    for (auto* button : GetComponentsInChildren<engine::Button>(true)) {
        button->onClick.AddListener([self](const std::string& name) {
            if (self) self->OnButtonClick(name);
        });
    }
}

}  // namespace UI
