#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/RectTransform.h"
#include "game/app/UIView.h"
#include "game/app/UIViewWindow.h"
#include "game/puzzle/IWordPrompterRendererHandler.h"

class WordPrompterRenderer;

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
    // The coin and travel-key counters the prompter's flights aim at.
    engine::RectTransform* CoinIcon = nullptr;
    engine::RectTransform* TravelKeyIcon = nullptr;

    WordPrompterRenderer* Prompter() const;

    // The level main window; as the prompter's handler it gives the UI
    // camera, the counters, the level's font configuration and the found
    // effect colour.
    class UILevelMain : public UI::UIViewWindow<UILevelMainView>, public IWordPrompterRendererHandler {
    public:
        UILevelMain();
        ~UILevelMain() override;

        // Lays the prompter out for the level in play.
        void RefreshForChangeLevel();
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
            width = LineWidth;
        }
        // The prompter's and the twister banner's animations.
        void PlayTravelKeyPreGuideAnimation();
        void PlayTravelKeyGuideAnimation();
        void PlayTwisterAnimation(const std::string& name) { (void)name; }
        int RefreshCount() const { return _refreshCount; }

        float lastAnswerWordAnimationDuration = 0.0f;
        // The width of the board's found-word lines.
        float LineWidth = 0.0f;

        engine::Camera* UICamera() const override;
        engine::RectTransform* CoinTransform() const override;
        std::optional<GameFramework::Config::PromptAreaSetRow> GetCustomFontConfig() const override;
        engine::Color GetFoundEffectColor() const override;
        engine::RectTransform* TravelKeyTransform() const override;

    protected:
        void OnViewBound() override;
        void OnClose() override;

    private:
        void SubscribeLevelEvents();
        void UnsubscribeLevelEvents();

        bool _prompterReady = false;
        engine::EventHandle _answerHandle = 0;
        engine::EventHandle _bonusHandle = 0;
        engine::EventHandle _failHandle = 0;
        bool _inputEnabled = true;
        bool _successAnimationFinished = false;
        int _refreshCount = 0;
    };

protected:
    void OnBind() override;
    void OnButtonClick(const std::string& buttonName) override;
};

using UILevelMain = UILevelMainView::UILevelMain;
