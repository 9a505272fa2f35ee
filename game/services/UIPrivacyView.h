#pragma once
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/input/EventData.h"
#include "engine/ui/Text.h"
#include "game/ui/window/UIView.h"
#include "game/ui/window/UIViewWindow.h"

// The privacy dialog of the first start: a welcome text whose two coloured
// names open the terms of service and the privacy policy, the same two as
// buttons, and the continue button that start-up waits for.
class UIPrivacyView : public UI::UIView, public engine::IPointerClickHandler {
public:
    // The welcome text, laid out left-aligned from its left edge (pivot x
    // 0): the tap areas are measured from there.
    engine::Text* PrivacyText = nullptr;
    engine::Animator* Ani = nullptr;

    void OnButtonClick(const std::string& buttonName) override;
    // A tap anywhere on the view goes to the window.
    void OnPointerClick(engine::PointerEventData& eventData) override;
    // Continue: plays the close state and, once it has played, accepts.
    // Returns at once; a second call while it plays does nothing.
    void Close();

protected:
    void Update() override;

public:
    class UIPrivacy : public UI::UIViewWindow<UIPrivacyView> {
    public:
        // The player pressed continue; start-up reads it.
        bool IsCountinue() const { return _isCountinue; }

        void ClickServiceButton();
        void ClickPrivacyButton();
        void ClickAcceptButton();
        void OnPointerClick(const engine::PointerEventData& eventData);

        // Finds the two names' character ranges in the text's raw string
        // (UTF-16 indexes, markup counted); -1 when a name is missing.
        void GetCharInfo();
        // One rectangle per laid-out line the range covers, in the text's
        // local units, the last line first.
        std::vector<engine::Rect> GetClickAreas(int startIdx, int endIdx) const;
        // The window's per-frame step: the tap areas follow the layout.
        void Tick();

        bool IsInit() const { return _isInit; }
        const std::vector<engine::Rect>& TermsClickAreas() const { return _termsClickAreas; }
        const std::vector<engine::Rect>& PrivacyClickAreas() const { return _privacyClickAreas; }

    protected:
        void OnVisible() override;

    private:
        bool _isCountinue = false;
        int _termStartIdx = -1;
        int _termEndIdx = -1;
        int _privacyStartIdx = -1;
        int _privacyEndIdx = -1;
        std::vector<engine::Rect> _termsClickAreas;
        std::vector<engine::Rect> _privacyClickAreas;
        bool _isInit = false;
    };

private:
    bool _closing = false;
};

using UIPrivacy = UIPrivacyView::UIPrivacy;
