/*
 * Closes the rules window after its closing animation has had 12 frames to play, and keeps the
 * banner ad hidden while the window is shown.
 */
#include "game/features/mega/UIMegaHelpView.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/tasks/Waits.h"
#include "game/services/AdManager.h"

void UIMegaHelpView::OnButtonClick(const std::string& buttonName) {
    if (buttonName == "btn_Mask" || buttonName == "btn_Next") Close().Forget();
}

engine::Task<> UIMegaHelpView::Close() {
    auto* window = Window();
    if (!window || _closing) co_return;
    // Set before the wait, so a second click does not start another close.
    _closing = true;
    std::weak_ptr<UI::UIWindow> weak = window->weak_from_this();
    if (Ani) Ani->Play("eff_ani_megahelp_close", 0, 0.0f);
    co_await engine::DelayFrame(12);
    if (auto self = weak.lock()) self->Close();
}

void UIMegaHelpView::UIMegaHelp::OnVisible() { AdManager::Instance().HideBannerAd(); }

void UIMegaHelpView::UIMegaHelp::OnClose() { AdManager::Instance().ShowBannerAd(); }
