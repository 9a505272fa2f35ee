#pragma once
#include <string>

#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "game/ui/window/UIView.h"
#include "game/ui/window/UIViewWindow.h"

namespace Corvelle::Analysis {
class IPrivacyWeb;
}

// The about dialog: title, version, and the terms and privacy pages. It
// takes the place of the settings dialog.
class UIAboutView : public UI::UIView {
public:
    engine::Text* ProductNameTxt = nullptr;
    engine::Text* VersionTxt = nullptr;
    engine::Animator* Ani = nullptr;

    void OnButtonClick(const std::string& buttonName) override;

    class UIAbout : public UI::UIViewWindow<UIAboutView> {
    public:
        // 0 the terms of service, 1 the privacy policy.
        void OpenPage(int type);

    protected:
        void OnVisible() override;

    private:
        // The panel whose events already bring the banner back. The panel
        // is shared and outlives the window; it is only compared, never
        // called through.
        Corvelle::Analysis::IPrivacyWeb* _privacyWeb = nullptr;
    };

private:
    bool _closing = false;
};

using UIAbout = UIAboutView::UIAbout;
