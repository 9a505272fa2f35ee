/*
 * Handles the about dialog: its buttons close it or open a legal page, and showing it fills in the
 * texts and closes the settings dialog. The banner ad is hidden before a page opens, and the
 * handlers that OpenPage adds to the page's panel show it again.
 */
#include "game/screens/UIAboutView.h"

#include <exception>

#include "analytics/PrivacyModule.h"
#include "core/runtime/GameContext.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Debug.h"
#include "game/screens/UISettingView.h"
#include "game/services/AdManager.h"
#include "game/services/BiReport.h"
#include "game/ui/audio/AudioManager.h"
#include "game/ui/window/UIManager.h"

using Corvelle::Analysis::IPrivacy;
using Corvelle::Analysis::PrivacyAgreementType;

void UIAboutView::OnButtonClick(const std::string& buttonName) {
    auto* window = dynamic_cast<UIAbout*>(Window());
    if (buttonName == "Mask") {
        // Both ways of closing share _closing and differ only in the name they pass on.
        UISettingView::CloseDialog(*this, Ani, "blank_click", _closing);
    } else if (buttonName == "btn_Return") {
        UISettingView::CloseDialog(*this, Ani, "dlg_click", _closing);
    } else if (buttonName == "btn_TOS") {
        AdManager::Instance().HideBannerAd();
        BiReport::Instance().ReportTosClick("setting");
        if (window) window->OpenPage(static_cast<int>(PrivacyAgreementType::TermsOfService));
    } else if (buttonName == "btn_PP") {
        AdManager::Instance().HideBannerAd();
        BiReport::Instance().ReportPrivacyPolicyClick("setting");
        if (window) window->OpenPage(static_cast<int>(PrivacyAgreementType::PrivacyPolicy));
    }
}

void UIAboutView::UIAbout::OnVisible() {
    if (auto* view = View()) {
        if (view->ProductNameTxt) view->ProductNameTxt->SetText("Quillmarsh");
        if (view->VersionTxt) view->VersionTxt->SetText(engine::AppInfo::Version());
    }
    auto& audio = AudioManager::Instance();
    audio.PlaySound("se_dialog_close");
    // Closes the settings dialog only if it exists, and between the two sounds, so its close is
    // heard before this dialog's show.
    if (auto* ui = UI::UIManager::Instance(); ui && ui->GetWindow<UISetting>()) ui->CloseWindow<UISetting>();
    audio.PlaySound("se_dialog_show");
}

void UIAboutView::UIAbout::OpenPage(int type) {
    // Looked up each time: the service may come and go with the packages.
    auto* privacy = Plinthar::GameServices::GameContext::Resolve<IPrivacy>();
    if (!privacy) {
        engine::Debug::LogError("UIAbout: no privacy service is registered; the page stays closed.");
        return;
    }
    Corvelle::Analysis::IPrivacyWeb* web = nullptr;
    // A throwing service is logged and ends the call here, so a button click can't pass the
    // exception on to the UI.
    try {
        web = privacy->OpenPrivacyWeb(static_cast<PrivacyAgreementType>(type));
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("UIAbout: the page did not open: ") + e.what());
        return;
    }
    if (!web || web == _privacyWeb) return;  // its banner handlers are there
    // Remembered so that opening a second page on the same panel adds no second set of handlers,
    // which would show the banner twice for one event.
    _privacyWeb = web;
    // Captures nothing of the window, because the panel may raise these events after the window is
    // gone.
    auto banner = [](const void*) { AdManager::Instance().ShowBannerAd(); };
    web->AddOnCloseEvent(banner);
    web->AddOnRefuseEvent(banner);
    web->AddOnAgreeEvent(banner);
}
