#include "game/screens/UIGameStartEffectView.h"

#include <memory>

#include "engine/tasks/Waits.h"

namespace {

void CloseOnNextFrame(UI::UIWindow& window) {
    std::weak_ptr<UI::UIWindow> weak = window.weak_from_this();
    engine::NextFrame().OnCompleted([weak] {
        if (auto w = weak.lock()) w->Close();
    });
}

}  // namespace

void UIGameStartEffectView::UIGameStartEffect::OnViewBound() { CloseOnNextFrame(*this); }

void UIGameStartEffectView::UIGameStartEffect1::OnViewBound() { CloseOnNextFrame(*this); }
