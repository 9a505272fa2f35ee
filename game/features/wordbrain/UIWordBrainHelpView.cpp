/*
 * Plays the help window's closing animation on a click, then opens the word-brain window and
 * closes itself. The ad banner is hidden while the help is visible and comes back in OnClose.
 */
#include "game/features/wordbrain/UIWordBrainHelpView.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/tasks/Waits.h"
#include "game/features/wordbrain/UIWordBrainView.h"
#include "game/services/AdManager.h"
#include "game/ui/window/UIManager.h"

void UIWordBrainHelpView::OnButtonClick(const std::string& buttonName) {
    auto* window = dynamic_cast<UIWordBrainHelp*>(Window());
    if (window && (buttonName == "btn_Mask" || buttonName == "btn_Next")) window->Next();
}

void UIWordBrainHelpView::UIWordBrainHelp::OnVisible() { AdManager::Instance().HideBannerAd(); }

void UIWordBrainHelpView::UIWordBrainHelp::OnClose() { AdManager::Instance().ShowBannerAd(); }

void UIWordBrainHelpView::UIWordBrainHelp::Next() {
    if (_leaving) return;
    // Set before the wait starts, so a second tap during the 12 frames cannot open the window
    // twice.
    _leaving = true;
    NextAsync().Forget();
}

engine::Task<> UIWordBrainHelpView::UIWordBrainHelp::NextAsync() {
    // Keeps the window object alive across the wait and through CloseWindow.
    auto self = shared_from_this();
    if (auto* view = View(); view && view->Ani) view->Ani->Play("eff_ani_megahelp_close", -1, 0.0f);
    co_await engine::DelayFrame(12);
    // If something else closed the help meanwhile, nothing is opened.
    if (!IsShown()) co_return;
    auto* ui = UI::UIManager::Instance();
    if (!ui) co_return;
    ui->OpenWindow<UIWordBrain>()->SetData(_isSettle);
    ui->CloseWindow(this);
}
