/*
 * Handles the settings dialog: button names are mapped to actions, and the UISetting window fills
 * the three switches when it appears and applies their changes in Save(). Both dismiss buttons go
 * through CloseDialog(), which is static and takes the view, the animator and the closing flag
 * from its caller, so that other dialogs can share it.
 */
#include "game/screens/UISettingView.h"

#include <exception>
#include <memory>

#include "analytics/android/AndroidPlatformService.h"
#include "engine/core/Debug.h"
#include "engine/ui/Layout.h"
#include "game/screens/SettingCtrl.h"
#include "game/screens/UIAboutView.h"
#include "game/services/BiReport.h"
#include "game/services/FeedbackUtils.h"
#include "game/ui/audio/AudioManager.h"
#include "game/ui/audio/VibrationManager.h"
#include "game/ui/window/UIManager.h"
#include "game/ui/window/UIWindow.h"
#include "mediation/api/VesmerMediation.h"

using Tarnwick::Api::VesmerMediation;

void UISettingView::CloseDialog(UI::UIView& view, engine::Animator* ani, const std::string& value, bool& closing) {
    AudioManager::Instance().PlaySound("se_dialog_close");
    BiReport::Instance().ReportDlgClose(value);
    if (closing) return;
    closing = true;
    auto* window = view.Window();
    if (!window) return;
    // The animation wait may outlast the window, so the callback holds it weakly and does nothing
    // once it is gone.
    std::weak_ptr<UI::UIWindow> weak = window->weak_from_this();
    auto close = [weak] {
        if (auto self = weak.lock()) self->Close();
    };
    if (ani && ani->HasState(0, "UISetting_close")) ani->Play("UISetting_close");
    // Without an animator or a current clip there is no animation end to wait for, so the window
    // closes at once.
    if (!ani || !ani->CurrentClip(0)) {
        close();
        return;
    }
    WaitForCloseAnimationEnd(ani, close).Forget();
}

void UISettingView::OnButtonClick(const std::string& buttonName) {
    if (buttonName == "Mask") {
        CloseDialog(*this, Ani, "blank_click", _closing);
    } else if (buttonName == "btn_Return") {
        CloseDialog(*this, Ani, "dlg_click", _closing);
    } else if (buttonName == "btn_ContactUs") {
        BiReport::Instance().ReportContactUsClick();
        // The mail goes without the id when the device cannot tell it.
        std::string clientId;
        try {
            // An absent id becomes an empty string, and a thrown error is only logged, so the mail
            // is opened in both cases.
            clientId = Corvelle::Analysis::ApplicationExtension::GetClientId().value_or("");
        } catch (const std::exception& e) {
            engine::Debug::LogError(std::string("UISetting: no client id for the feedback mail: ") + e.what());
        }
        FeedbackUtils::Feedback(clientId, "Quillmarsh");
    } else if (buttonName == "btn_About") {
        if (auto* ui = UI::UIManager::Instance()) ui->OpenWindow<UIAbout>();
    } else if (buttonName == "btn_PS") {
        VesmerMediation::Instance().ShowUmpPrivacyOptionsForm();
    }
}

void UISettingView::UISetting::OnVisible() {
    auto* view = View();
    if (!view) return;
    auto& audio = AudioManager::Instance();
    if (view->MusicCtrl) view->MusicCtrl->Init(this, SettingType::Music, audio.IsMusicEnabled());
    if (view->SoundCtrl) view->SoundCtrl->Init(this, SettingType::Sound, audio.IsSoundEnabled());
    if (view->VibrationCtrl) view->VibrationCtrl->Init(this, SettingType::Vibration, VibrationManager::Instance().IsEnabled());
    audio.PlaySound("se_dialog_show");
    if (view->PSObj) view->PSObj->SetActive(VesmerMediation::Instance().UmpPrivacyOptionsRequired());
    if (view->VerRct) {
        // The layout is rebuilt first because the next line copies its height to the background; a
        // stale height would leave the background the wrong size.
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(view->VerRct);
        if (view->BgRct) view->BgRct->SetSizeDelta({view->BgRct->SizeDelta().x, view->VerRct->GetRect().height});
    }
}

void UISettingView::UISetting::Save(SettingType key, bool isOn) {
    // The Music case relies on this starting value; the other two overwrite it before the report.
    const char* name = "music";
    switch (key) {
        case SettingType::Music:
            AudioManager::Instance().EnableMusic(isOn);
            break;
        case SettingType::Sound:
            AudioManager::Instance().EnableSound(isOn);
            name = "sound";
            break;
        case SettingType::Vibration:
            VibrationManager::Instance().EnableVibration(isOn);
            name = "vibration";
            break;
    }
    BiReport::Instance().ReportSwitchClick(name, isOn);
}
