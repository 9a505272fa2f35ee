#pragma once
#include <string>

#include "engine/anim/Animator.h"
#include "game/ui/window/UIView.h"
#include "game/ui/window/UIViewWindow.h"

// The gallery-permission window: sends the player to the app's settings
// page or closes. Opening the settings retries nothing; the player saves
// the picture again by hand.
class UIPermissionView : public UI::UIView {
public:
    engine::Animator* Ani = nullptr;

    void OnButtonClick(const std::string& buttonName) override;
    // At once, without the close state.
    void ToSetting();
    // After the close state has played.
    void Close();

    class UIPermission : public UI::UIViewWindow<UIPermissionView> {
    protected:
        void OnVisible() override;
    };
};

using UIPermission = UIPermissionView::UIPermission;
