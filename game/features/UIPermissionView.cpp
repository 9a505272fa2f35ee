/*
 * Handles the two buttons of the gallery-permission window. The settings button opens the system
 * page and closes the window directly, while the close button plays the closing state and closes
 * once it has ended.
 */
#include "game/features/UIPermissionView.h"

#include <memory>

#include "engine/scene/Ref.h"
#include "game/ui/audio/AudioManager.h"
#include "game/ui/window/UIWindow.h"
#include "platform/gallery/NativeGallery.h"

void UIPermissionView::OnButtonClick(const std::string& buttonName) {
    if (buttonName == "btn_Setting") {
        ToSetting();
    } else if (buttonName == "btn_Close") {
        Close();
    }
}

void UIPermissionView::ToSetting() {
    AudioManager::Instance().PlaySound("se_dialog_close");
    platform::NativeGallery::OpenSettings();
    if (Window()) Window()->Close();
}

void UIPermissionView::Close() {
    AudioManager::Instance().PlaySound("se_dialog_close");
    if (Ani) Ani->Play("UISetting_close");
    auto* window = Window();
    if (!window) return;
    // The window may be closed meanwhile (the settings button, its opener).
    std::weak_ptr<UI::UIWindow> weak = window->weak_from_this();
    auto close = [weak] {
        if (auto self = weak.lock()) self->Close();
    };
    // Without an animator or a current clip there is no end to wait for, so the window closes
    // right away.
    if (!Ani || !Ani->CurrentClip(0)) {
        close();
        return;
    }
    WaitForCloseAnimationEnd(Ani, close).Forget();
}

void UIPermissionView::UIPermission::OnVisible() { AudioManager::Instance().PlaySound("se_dialog_show"); }
