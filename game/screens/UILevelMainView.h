#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/RectTransform.h"
#include "game/app/UIView.h"
#include "game/app/UIViewWindow.h"

// The level screen. Its least form answers what the level session asks of
// it: the opening time, input switches and a success animation that is
// over as soon as it starts.
class UILevelMainView : public UI::UIView {
public:
    // The word board's and the prompter's components (their rectangles are
    // read) and the rectangle that holds the board.
    engine::Component* BoardRenderer = nullptr;
    engine::Component* PrompterRenderer = nullptr;
    engine::RectTransform* WordBoardContainer = nullptr;

    class UILevelMain : public UI::UIViewWindow<UILevelMainView> {
    public:
        UILevelMain();

        void RefreshForChangeLevel() { ++_refreshCount; }
        void EnableInput(bool on) { _inputEnabled = on; }
        bool IsInputEnabled() const { return _inputEnabled; }
        void RefreshKey(bool addKey) { (void)addKey; }
        void UpdateBounds() {}
        float GetUIOpenAnimationDuration() const { return 0.0f; }
        void ShowCombo(bool show, bool immediately) { (void)show, (void)immediately; }
        void PlaySuccessAnimation() { _successAnimationFinished = true; }
        bool IsSuccessAnimationFinished() const { return _successAnimationFinished; }
        void GetLineRendererInfos(std::vector<engine::Vector3>& positions, std::vector<engine::Color>& colors, float& width) const {
            positions.clear();
            colors.clear();
            width = 0;
        }
        // The prompter's and the twister banner's animations.
        void PlayTravelKeyPreGuideAnimation() {}
        void PlayTravelKeyGuideAnimation() {}
        void PlayTwisterAnimation(const std::string& name) { (void)name; }
        int RefreshCount() const { return _refreshCount; }

        float lastAnswerWordAnimationDuration = 0.0f;

    private:
        bool _inputEnabled = true;
        bool _successAnimationFinished = false;
        int _refreshCount = 0;
    };
};

using UILevelMain = UILevelMainView::UILevelMain;
