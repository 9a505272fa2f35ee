#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/tasks/Task.h"
#include "game/data/records/WordBrainRewardType.h"
#include "engine/scene/RectTransform.h"
#include "game/ui/window/UIView.h"
#include "game/ui/window/UIViewWindow.h"
#include "game/puzzle/prompter/IWordPrompterRendererHandler.h"
#include "game/puzzle/board/WordBoardRenderer.h"

namespace engine {
class Image;
class Text;
class Animator;
class GameObject;
}
class LevelItemCtrl;
class RectAutoSize;
class UICoinComponent;
class LevelManager;
class WordPrompterRenderer;

// The level screen. Its least form answers what the level session asks of
// it: the opening time, input switches and a success animation that is
// over as soon as it starts; it hosts the word board and hands its swipes
// to the level session.
class UILevelMainView : public UI::UIView {
public:
    // The word board's and the prompter's components (their rectangles are
    // read) and the rectangle that holds the board.
    engine::Component* BoardRenderer = nullptr;
    engine::Component* PrompterRenderer = nullptr;
    engine::RectTransform* WordBoardContainer = nullptr;
    // Full-screen; catches touches (locking the screen's buttons) while
    // input is off.
    engine::Image* PointerEventMask = nullptr;
    // The coin and travel-key counters the prompter's flights aim at.
    engine::RectTransform* CoinImageTrans = nullptr;
    engine::RectTransform* TravelKeyRt = nullptr;
    engine::Text* LevelTitleText = nullptr;
    engine::Animator* UIAnimation = nullptr;
    UICoinComponent* CoinComponent = nullptr;
    engine::GameObject* AdCoinObj = nullptr;
    engine::GameObject* RotateObj = nullptr;
    engine::GameObject* ReturnObj = nullptr;
    LevelItemCtrl* HintCtrl = nullptr;
    LevelItemCtrl* FanCtrl = nullptr;
    LevelItemCtrl* DianCtrl = nullptr;
    engine::Animator* FanAni = nullptr;
    engine::Image* BonusWordProgressImage = nullptr;
    engine::Text* BonusWordScoreText = nullptr;
    engine::RectTransform* BonusWordTrans = nullptr;
    engine::Animator* BonusWordAnimation = nullptr;
    engine::GameObject* BonusReddotObj = nullptr;
    // Rectangles stretched over the board and the prompt area together.
    std::vector<RectAutoSize*> ComboNeis;

    static constexpr const char* UIOpenAnimation = "main_open";
    static constexpr const char* UICloseAnimation = "main_finish";
    static constexpr double ButtonClickDelay = 0.5;

    float PlayUIOpenAnimation();
    float PlayUICloseAnimation();
    float GetUIOpenAnimationDuration() const;
    // Collects ComboNeis from the view's children, inactive ones included.
    void GetRectAutoSizeCom();

    // The board component behind BoardRenderer, or none.
    WordBoardRenderer* Board() const;
    // The prompt area component behind PrompterRenderer, or none.
    WordPrompterRenderer* Prompter() const;

    void OnBind() override;
    void OnUnbind() override;
    void OnButtonClick(const std::string& buttonName) override;

private:
    double _lastAcceptedClick = -1e9;

public:

    // As the prompter's handler the window gives the UI camera, the
    // counters, the level's font configuration and the found effect colour.

    class UILevelMain : public UI::UIViewWindow<UILevelMainView>, public WordBoardRenderer::IWordBoardRendererHandler,
                       public IWordPrompterRendererHandler {
    public:
        using WordLine = WordBoardRenderer::WordLine;
        ~UILevelMain() override;

        void RefreshForChangeLevel();
        void EnableInput(bool on);
        bool IsInputEnabled() const { return _inputEnabled; }
        void RefreshKey(bool addKey) { (void)addKey; }
        void UpdateBounds();
        float GetUIOpenAnimationDuration() const;

        // Button operations.
        void OnClickHintButton();
        void OnClickFanButton();
        void OnClickDianButton();
        void OnClickReverseButton();
        void OnClickBonusButton();
        void OnClickGetCoinButton();
        void OnClickAdCoinButton();
        void OnClickBackButton();
        void ShowAdCoinWindow(const std::string& source, const std::string& pvSource, const std::string& coinSource);

        bool IsDianPlaying() const { return _isPlay; }
        std::size_t PendingDianWords() const { return _dianList.size(); }
        static constexpr int DIAN_COUNTS = 3;
        void ShowCombo(bool show, bool immediately) { (void)show, (void)immediately; }
        void PlaySuccessAnimation() { _successAnimationFinished = true; }
        bool IsSuccessAnimationFinished() const { return _successAnimationFinished; }
        // Per found line the screen point of its middle letter and its
        // colour; the width is the board's line width scaled as the board is.
        void GetLineRendererInfos(std::vector<engine::Vector3>& positions, std::vector<engine::Color>& colors, float& width) const;
        // The prompter's and the twister banner's animations.
        void PlayTravelKeyPreGuideAnimation();
        void PlayTravelKeyGuideAnimation();
        void PlayTwisterAnimation(const std::string& name) { (void)name; }
        int RefreshCount() const { return _refreshCount; }

        // IWordBoardRendererHandler
        engine::Camera* UICamera() const override;
        engine::Color GetHighlightColor() override;
        SwipeResult FinishSearchWord(WordLine& searchLine, const std::string& searchWord) override;
        void BeginDrawSearchLine() override;
        void FinishDrawSearchLine() override;
        void CancelDrawSearchLine() override;
        void SelectChar(int count) override;

        // IWordPrompterRendererHandler
        engine::RectTransform* CoinTransform() const override;
        std::optional<GameFramework::Config::PromptAreaSetRow> GetCustomFontConfig() const override;
        engine::Color GetFoundEffectColor() const override;
        engine::RectTransform* TravelKeyTransform() const override;

        float lastAnswerWordAnimationDuration = 0.0f;
        // The width of the board's found-word lines when no board is bound.
        float LineWidth = 0.0f;

    protected:
        void OnClose() override;
        void OnViewBound() override;
        void OnVisible() override;

    private:
        struct FindWord {
            WordLine wordLine;
            std::string promptWord;
        };
        enum class Item { Hint, Fan, Dian };
        void OnClickItem(Item item);
        bool HintAnswerWord();
        bool FaningSumeConfusedWordChars();
        bool DianAnswerWord();
        engine::Task<> PlayDian();
        void RefreshTitle(LevelManager& level);
        void RefreshCoin();
        void RefreshItemStates(LevelManager& level);
        void RefreshHintAndDianState();
        void RefreshFanButtonState();
        void RefreshBonusWordState();
        void ResetPromptTime();
        static bool HasWordBrainBuff(WordBrainRewardType type);
        void SubscribeDataEvents();
        void UnsubscribeDataEvents();

        void EnableUIInput(bool enabled);
        void SubscribeLevelEvents();
        void UnsubscribeLevelEvents();
        WordBoardRenderer* Board() const;
        WordPrompterRenderer* Prompter() const;
        void RefreshPrompter(LevelManager& level);

        bool _inputEnabled = true;
        bool _uiInputEnabled = true;
        bool _successAnimationFinished = false;
        int _refreshCount = 0;
        LevelManager* _subscribed = nullptr;
        engine::EventHandle _answerHandle = 0;
        engine::EventHandle _bonusHandle = 0;
        engine::EventHandle _failHandle = 0;
        engine::EventHandle _coinHandle = 0;
        engine::EventHandle _bonusScoreHandle = 0;
        bool _dataSubscribed = false;
        std::vector<FindWord> _dianList;
        bool _isPlay = false;
    };
};

using UILevelMain = UILevelMainView::UILevelMain;
