#pragma once
#include <string>

#include "game/ui/window/UIView.h"
#include "game/ui/window/UIViewWindow.h"

// The gallery-permission window: sends the player to the app's settings
// page or closes.
class UIPermissionView : public UI::UIView {
public:
    void OnButtonClick(const std::string& buttonName) override;

    class UIPermission : public UI::UIViewWindow<UIPermissionView> {
    public:
    protected:
        void OnShow() override;
    };
};

using UIPermission = UIPermissionView::UIPermission;
