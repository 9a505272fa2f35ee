#pragma once
#include <string>

#include "game/ui/window/UIView.h"
#include "game/ui/window/UIViewWindow.h"

// The privacy dialog. Its least form shows the terms' template; its
// "btn_Close" button answers the dialog, after which start-up goes on.
class UIPrivacyView : public UI::UIView {
public:
    void OnButtonClick(const std::string& buttonName) override;

    class UIPrivacy : public UI::UIViewWindow<UIPrivacyView> {
    public:
        // True once the player has answered the dialog.
        bool IsCountinue() const { return _isCountinue; }
        void Continue() { _isCountinue = true; }

    private:
        bool _isCountinue = false;
    };
};

using UIPrivacy = UIPrivacyView::UIPrivacy;
