#include "game/screens/UIGameStartEffectView.h"

#include <memory>

#include "engine/tasks/Waits.h"
#include "game/ui/window/ViewRegistration.h"

namespace {

void CloseOnNextFrame(UI::UIWindow& window) {
    std::weak_ptr<UI::UIWindow> weak = window.weak_from_this();
    engine::NextFrame().OnCompleted([weak] {
        if (auto w = weak.lock()) w->Close();
    });
}

}  // namespace

UIGameStartEffectView::UIGameStartEffect::UIGameStartEffect() {
    RegisterViewComponent<UIGameStartEffectView>("UIGameStartEffectView");
}

void UIGameStartEffectView::UIGameStartEffect::OnViewBound() { CloseOnNextFrame(*this); }

UIGameStartEffectView::UIGameStartEffect1::UIGameStartEffect1() {
    RegisterViewComponent<UIGameStartEffectView>("UIGameStartEffectView");
}

void UIGameStartEffectView::UIGameStartEffect1::OnViewBound() { CloseOnNextFrame(*this); }
