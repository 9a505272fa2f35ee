/*
 * Runs a star rating dialog: the view passes its button events to its UIScore window, which keeps
 * the chosen star count and calls back into the view to redraw. A first star pick swaps the
 * disabled submit object for the live one, so a submit normally has a count from 1 to 5.
 * Submitting and both ways of dismissing end in CloseWindow(), which plays the closing animation
 * and closes the window a moment later.
 */
#include "game/screens/UIScoreView.h"

#include "engine/anim/Tweens.h"
#include "engine/core/AppInfo.h"
#include "engine/core/PercentEncoding.h"
#include "game/data/config/ConfigTables.h"
#include "game/services/BiReport.h"
#include "game/services/UIFeedbackView.h"
#include "game/ui/audio/AudioManager.h"
#include "game/ui/window/UIManager.h"
#include "platform/system/UrlOpener.h"

using GameFramework::Config::ConfigTables;

std::string UIScoreView::StorePageUrl() {
    // The identifier comes from the command line: one value, whatever it holds.
    return "https://play.google.com/store/apps/details?id=" + engine::PercentEncode(engine::AppInfo::Identifier());
}

void UIScoreView::RegisterMethods() {
    for (int n = 1; n <= 5; ++n) {
        // The lambda copies n, so the five handlers keep their own numbers 1 to 5 after the loop
        // has ended.
        RegisterMethod("OnClickStart" + std::to_string(n), [this, n](const std::string&) { OnClickStart(n); });
    }
    RegisterMethod("OnClickSubmit", [this](const std::string&) { OnClickSubmit(); });
    RegisterMethod("OnClickMaskClose", [this](const std::string&) { OnClickMaskClose(); });
    RegisterMethod("OnClickClose", [this](const std::string&) { OnClickClose(); });
}

void UIScoreView::OnClickStart(int n) {
    if (auto* w = dynamic_cast<UIScore*>(Window())) w->ClickStar(n);
}
void UIScoreView::OnClickSubmit() {
    if (auto* w = dynamic_cast<UIScore*>(Window())) w->ClickSubmit();
}
void UIScoreView::OnClickMaskClose() {
    if (auto* w = dynamic_cast<UIScore*>(Window())) w->OnClickClose(1);
}
void UIScoreView::OnClickClose() {
    if (auto* w = dynamic_cast<UIScore*>(Window())) w->OnClickClose(0);
}

void UIScoreView::ShowSmileImage(int idx) {
    for (int i = 0; i < static_cast<int>(SmileImgs.size()); ++i) {
        if (SmileImgs[i]) SmileImgs[i]->SetActive(i == idx);
    }
}

void UIScoreView::ShowStarImage(int idx) {
    for (int i = 0; i < static_cast<int>(StarImgs.size()); ++i) {
        // Here idx is a count, not a position: 3 lights images 0, 1 and 2, and 0 turns them all
        // off.
        if (StarImgs[i]) StarImgs[i]->SetActive(i < idx);
    }
}

void UIScoreView::ShowSmileText(int idx) {
    // The texts have consecutive ids from 362: no stars gives 362, three stars give 365.
    if (SmileText) SmileText->SetText(ConfigTables::Instance().StringOf(idx <= 0 ? 362 : 362 + idx));
}

void UIScoreView::DisableStarButton() {
    for (auto* button : StarButtons) {
        if (button) button->SetInteractable(false);
    }
}

void UIScoreView::CloseAnimation() {
    if (Ani && Ani->HasState(0, "UISetting_close")) Ani->Play("UISetting_close");
}

// ---- the window ----

void UIScoreView::UIScore::OnVisible() {
    AudioManager::Instance().PlaySound("se_dialog_show", true);
    BiReport::Instance().ReportRateUsPv();
    auto* view = View();
    if (!view) return;
    view->ShowSmileImage(0);
    view->ShowStarImage(0);
    view->ShowSmileText(0);
    if (view->SubmitButton) view->SubmitButton->SetActive(false);
    if (view->DisableSubmitButton) view->DisableSubmitButton->SetActive(true);
}

void UIScoreView::UIScore::ClickStar(int n) {
    AudioManager::Instance().PlaySound("se_button_click", true);
    // Tapping the star already chosen only clicks; the faces and the submit button are right
    // already.
    if (n == _starIdx) return;
    _starIdx = n;
    auto* view = View();
    if (!view) return;
    view->ShowSmileImage(n);
    view->ShowStarImage(n);
    view->ShowSmileText(n);
    if (view->SubmitButton) view->SubmitButton->SetActive(true);
    if (view->DisableSubmitButton) view->DisableSubmitButton->SetActive(false);
}

void UIScoreView::UIScore::ClickSubmit() {
    if (_isClosing) return;
    BiReport::Instance().ReportRateSubmitClick(_starIdx);
    auto* view = View();
    if (view) view->DisableStarButton();
    const int stars = view ? static_cast<int>(view->StarImgs.size()) : 5;
    // With five star images, 5 opens the store, 4 falls through both branches and just closes, and
    // 1 to 3 open the feedback window.
    if (_starIdx == stars) {
        platform::UrlOpener::OpenURL(StorePageUrl());
    } else if (_starIdx != stars - 1) {
        if (auto* ui = UI::UIManager::Instance()) ui->OpenWindow<UIFeedback>();
    }
    CloseWindow();
}

void UIScoreView::UIScore::OnClickClose(int type) {
    BiReport::Instance().ReportDlgClose(type);
    CloseWindow();
}

void UIScoreView::UIScore::CloseWindow() {
    if (_isClosing) return;
    _isClosing = true;
    AudioManager::Instance().PlaySound("se_dialog_close", true);
    if (auto* view = View()) view->CloseAnimation();
    _closeWait = engine::Tweens::DelayedCall(0.2f, [this] {
        // The handle is dropped before Close(), so that OnClose() finds no tween to kill while
        // this very callback is still running.
        _closeWait.reset();
        Close();
    }, false);
}

void UIScoreView::UIScore::OnClose() {
    if (_closeWait) _closeWait->Kill(false);
    _closeWait.reset();
}

UIScoreView::UIScore::~UIScore() {
    // The delayed call captures this, so it must not outlive the window, even when OnClose() never
    // ran.
    if (_closeWait) _closeWait->Kill(false);
}
