/*
 * Keeps a window's shown state and its view in step, although the view may arrive after Show. Show
 * and Hide flip _isShown and touch the view only once it is bound; OnViewLoaded binds it and
 * catches up with the state it finds. CloseInternal undoes that binding, and StopFade keeps a
 * running fade from outliving a hide or close.
 */
#include "game/ui/window/UIViewWindow.h"

#include "engine/anim/Tweens.h"
#include "engine/core/Debug.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Layout.h"
#include "game/ui/window/UIAdapter.h"
#include "game/ui/window/UIManager.h"

namespace UI {

void UIViewWindowBase::Show() {
    if (_isShown) return;
    _isShown = true;
    if (auto* obj = WindowObject()) obj->SetActive(true);
    OnShow();
    if (_isViewBound && _view) {
        _view->SetVisible(true);
        OnVisible();
    }
}

// Mirrors Show in reverse: the view's hook runs before OnHide, and the container is deactivated
// last, so both hooks still find it active.
void UIViewWindowBase::Hide() {
    if (!_isShown) return;
    _isShown = false;
    StopFade();
    if (_isViewBound && _view) {
        _view->SetVisible(false);
        OnInvisible();
    }
    OnHide();
    if (auto* obj = WindowObject()) obj->SetActive(false);
}

// Leaves unbinding to the manager; without one, just the fade stops.
void UIViewWindowBase::Close() {
    StopFade();
    if (auto* manager = UIManager::Instance()) manager->CloseWindow(this);
}

void UIViewWindowBase::ShowInternal() {
    if (auto* root = WindowRoot()) root->SetAsLastSibling();
    Show();
}

void UIViewWindowBase::CloseInternal() {
    StopFade();
    if (_isViewBound) {
        if (_view) _view->UnbindInternal();
        // Cleared before OnClose, so IsVisible is already false inside that hook.
        _isViewBound = false;
    }
    OnClose();
}

void UIViewWindowBase::OnViewLoaded(UIView* view) {
    _view = view;
    if (!view) return;
    view->OnBindInternal(this);
    _isViewBound = true;
    // A view that loads while the window is hidden is bound invisible; OnVisible then waits for
    // the next Show.
    view->SetVisible(_isShown);
    if (_isShown) {
        OnVisible();
        MakeAdapting(view);
        AnimationToShow(true);
    }
    OnViewBound();
}

void UIViewWindowBase::MakeAdapting(UIView* view) {
    auto* adapter = view->GetComponent<UIAdapter>();
    if (!adapter) return;
    for (const auto& item : adapter->AdapterItems) {
        if (!item.Item) engine::Debug::LogError("预制体：" + view->Name() + " 上有空的适配目标，请检查！！！");
        UIAdapter::Adapting(item);
    }
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(view->ViewRoot());
}

void UIViewWindowBase::StopFade() {
    if (_aniShow) _aniShow.Kill();
    _aniShow = {};
}

engine::Tween UIViewWindowBase::AnimationToShow(bool isShow) {
    auto* view = _view.Get();
    auto* group = view ? view->GetComponent<engine::CanvasGroup>() : nullptr;
    if (!group) return {};
    // The old tween must end before alpha is reset, or both would write to the same group.
    StopFade();
    group->SetAlpha(isShow ? 0.0f : 1.0f);
    engine::Ref<engine::CanvasGroup> ref(group);
    _aniShow = engine::Tweens::To([ref] { return ref ? ref->Alpha() : 0.0f; },
                                  [ref](float a) {
                                      if (ref) ref->SetAlpha(a);
                                  },
                                  isShow ? 1.0f : 0.0f, 0.3f)
                   .SetTarget(group);
    return _aniShow;
}

}  // namespace UI
