/*
 * Runs the mega reminder: a countdown refreshed each second, a close with animation, and a play
 * button that leads to the newest classic level. The view animates the close, while the window
 * owns the timer subscription and the navigation. Playing waits for the view's close before it
 * leaves the home.
 */
#include "game/features/mega/UIMegaLoginView.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Text.h"
#include "game/common/Wired.h"
#include "game/data/GlobalTimer.h"
#include "game/puzzle/session/ILevelNavigator.h"
#include "game/services/AdManager.h"
#include "game/services/BiReport.h"
#include "game/ui/audio/AudioManager.h"
#include "game/ui/window/UIManager.h"

void UIMegaLoginView::OnButtonClick(const std::string& buttonName) {
    auto* window = dynamic_cast<UIMegaLogin*>(Window());
    if (!window) return;
    if (buttonName == "btn_Return") window->PlayClick().Forget();
    else if (buttonName == "Mask" || buttonName == "btn_Close") Close().Forget();
}

engine::Task<> UIMegaLoginView::Close() {
    auto* window = Window();
    if (!window || _closing) co_return;
    // Blocks a second close during the 16 frames below.
    _closing = true;
    // Held weakly across the wait, so a window destroyed meanwhile is simply not closed again.
    std::weak_ptr<UI::UIWindow> weak = window->weak_from_this();
    AudioManager::Instance().PlaySound("se_dialog_close", true);
    if (Ani) Ani->Play("eff_ani_ui_megalogin_close", -1, 0.0f);
    co_await engine::DelayFrame(16);
    if (auto self = weak.lock()) self->Close();
}

engine::Task<> UIMegaLoginView::UIMegaLogin::PlayClick() {
    BiReport::Instance().ReportClassicPlayClick("travel_collection_dlg");
    auto self = shared_from_this();  // the close drops the manager's hold
    auto* view = View();
    if (!view) co_return;
    // If a close is already running this returns at once, and the navigation goes ahead without
    // waiting for the animation.
    co_await view->Close();
    if (auto* ui = UI::UIManager::Instance()) {
        if (auto home = ui->GetWindow("UIHome")) home->Close();
    }
    if (auto* nav = Wired<ILevelNavigator>::Get()) nav->GotoNewestClassicLevel();
}

void UIMegaLoginView::UIMegaLogin::UpdateDisplayLogin() {
    auto* view = View();
    if (view && view->Time) view->Time->SetText(GlobalTimer::GetTimeStringUntilNextWeek());
}

void UIMegaLoginView::UIMegaLogin::OnVisible() {
    AdManager::Instance().HideBannerAd();
    AudioManager::Instance().PlaySound("se_dialog_show", true);
    UpdateDisplayLogin();
    // The window may become visible more than once; without this the earlier callback would stay
    // subscribed with its handle lost.
    if (_secondHandle) GlobalTimer::Instance().SecondTimeAction.Remove(_secondHandle);
    std::weak_ptr<UI::UIWindow> weak = weak_from_this();
    _secondHandle = GlobalTimer::Instance().SecondTimeAction.Add([weak] {
        if (auto self = std::static_pointer_cast<UIMegaLogin>(weak.lock())) self->UpdateDisplayLogin();
    });
}

void UIMegaLoginView::UIMegaLogin::OnClose() {
    if (_secondHandle) GlobalTimer::Instance().SecondTimeAction.Remove(_secondHandle);
    // Zero marks that nothing is subscribed, so a repeated close removes nothing.
    _secondHandle = 0;
    AdManager::Instance().ShowBannerAd();
}
