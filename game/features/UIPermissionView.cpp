#include "game/features/UIPermissionView.h"

#include "game/ui/audio/AudioManager.h"
#include "platform/gallery/NativeGallery.h"

void UIPermissionView::OnButtonClick(const std::string& buttonName) {
    if (buttonName == "btn_Setting") {
        AudioManager::Instance().PlaySound("se_dialog_close");
        platform::NativeGallery::OpenSettings();
        if (Window()) Window()->Close();
    } else if (buttonName == "btn_Close") {
        if (Window()) Window()->Close();
    }
}

void UIPermissionView::UIPermission::OnShow() { AudioManager::Instance().PlaySound("se_dialog_show"); }
