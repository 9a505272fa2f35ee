#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Sequence.h"
#include "engine/core/ObjectPool.h"
#include "engine/tasks/Cancellation.h"

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/tasks/Task.h"
#include "game/data/levels/GridquestType.h"
#include "game/data/records/WordBrainRewardType.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "game/ui/window/UIView.h"
#include "game/ui/window/UIViewWindow.h"
#include "game/puzzle/prompter/IWordPrompterRendererHandler.h"
#include "game/puzzle/board/WordBoardRenderer.h"

namespace engine {
class Image;
class Text;
class Animator;
class CanvasGroup;
class GameObject;
}
class LevelItemCtrl;
class RectAutoSize;
class UICoinComponent;
class LevelManager;
class WordPrompterRenderer;

// The level screen: it hosts the word board and the prompt area, routes the
// HUD's buttons, and answers each judged swipe with its flights, sounds and
// the combo, up to the won level's closing animation.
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
    // One flying letter, copied by the letter pool.
    engine::RectTransform* LetterTemplate = nullptr;
    engine::Animator* ComboAni = nullptr;
    engine::Animator* ComboZha = nullptr;
    engine::Animator* TwisterAni = nullptr;
    engine::CanvasGroup* TravelKeyObj = nullptr;
    engine::Text* TravelKeyText = nullptr;
    engine::Animator* TravelKeyProgressAnimation = nullptr;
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

    // Letters flying from the board, made from the letter template under
    // the view root.
    class AnimatedTextElementPool {
    public:
        struct AnimatedText {
            engine::Text* Text = nullptr;
            engine::RectTransform* TextTrans = nullptr;
            std::optional<engine::Sequence> sequence;
            engine::Ref<engine::GameObject> Object;
        };
        using Letter = std::shared_ptr<AnimatedText>;
        AnimatedTextElementPool(engine::RectTransform* letterTemplate, engine::Transform* root);
        Letter Get(float size, const std::string& ch, int fontSize, int finalFontSize, engine::Vector3 startPosition,
                   engine::Vector3 endPosition, std::function<void(const Letter&)> animationCallback);
        void Release(const Letter& letter);
        void Release(const std::vector<Letter>& letters);
        int CountInactive() const { return _pool.CountInactive(); }

    private:
        engine::RectTransform* _template;
        engine::Transform* _root;
        engine::ObjectPool<Letter> _pool;
    };
    using AnimatedText = AnimatedTextElementPool::Letter;

    // What a found word sets flying; each returns when its flight ends.
    void PlayAnimationWhenFindAnswerWord(const WordBoardRenderer::WordLine& answerWordLine, const std::string& answerWord,
                                         const std::string& promptWord, std::function<void()> callback,
                                         std::function<void()> postCallback);
    void PlayAnimationWhenFindNormalAnswerWord(const WordBoardRenderer::WordLine& answerWordLine, const std::string& answerWord,
                                               const std::string& promptWord, std::function<void()> callback);
    void PlayAnimationWhenFindCoinAnswerWord(const WordBoardRenderer::WordLine& answerWordLine, const std::string& answerWord,
                                             const std::string& promptWord, std::function<void()> callback,
                                             std::function<void()> coinFlyCallback);
    void PlayAnimationWhenFindTravelKeyAnswerWord(const WordBoardRenderer::WordLine& answerWordLine, const std::string& answerWord,
                                                  const std::string& promptWord, std::function<void()> callback,
                                                  std::function<void()> travelKeyFlyCallback);
    float PlayCharacterAnimationWhenFindAnswerWord(const WordBoardRenderer::WordLine& answerWordLine, const std::string& answerWord);
    void PlayAnimationWhenFindBonusWord(const WordBoardRenderer::WordLine& answerWordLine, const std::string& answerWord,
                                        std::function<void()> callback);
    float PlayCharacterAnimationWhenFindBonusWord(const WordBoardRenderer::WordLine& searchLine, const std::string& searchWord);
    void StopBonusWordAnimation(bool executeCallback);
    void ShowCombo(int level);
    void ShowComboZha();
    void CloseCombo();
    void PlayTravelKeyAnimations(bool isGuide, float delay);
    float PlayTravelKeyProgressShowAnimation();
    void CancelTravelKeyAnimation();
    // The win's closing animation; the finished flag is set when it ends,
    // also when it fails, so the level flow never waits for ever.
    engine::Task<> PlaySuccessAnimation();
    engine::Task<> PlayClassicSuccessAnimation(engine::CancellationToken token);
    engine::Task<> PlayDailySuccessAnimation(engine::CancellationToken token);
    bool IsSuccessAnimationFinished() const { return _isSuccessAnimationFinished; }
    void ClearAllAnimation();
    void ReleaseAnimatedTexts();
    void ReleaseAnswerWordTween();
    void CancelSuccessAnimationToken();
    void DisposeSuccessAnimationToken();

    // For checks: letters in flight and the running sequences.
    std::size_t AnimatedTextCount() const { return _animatedTexts.size(); }
    bool IsBonusWordAnimationPlaying() const { return _bonusWordSequence.has_value() && _bonusWordSequence->IsActive(); }
    const AnimatedTextElementPool* LetterPool() const { return _animatedTextElementPool.get(); }

private:
    engine::Vector3 ToViewRoot(engine::Vector3 world) const;

    double _lastAcceptedClick = -1e9;
    std::unique_ptr<AnimatedTextElementPool> _animatedTextElementPool;
    std::vector<AnimatedText> _animatedTexts;
    std::optional<engine::Sequence> _bonusWordSequence;
    std::vector<engine::Sequence> _answerWordSequences;
    std::optional<engine::CancellationTokenSource> _successAnimationTokenSource;
    bool _isSuccessAnimationFinished = false;
    std::optional<engine::CancellationTokenSource> _travelKeySource;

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
        void RefreshKey(bool isGuide);
        bool RefreshTravelKey(int addKey);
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
        void ShowCombo(int num, bool isWin);
        int ComboNumber() const { return _comboNumber; }
        bool IsComboPlaying() const { return _isComboPlaying; }
        void PlaySuccessAnimation();
        bool IsSuccessAnimationFinished() const;
        float GetLastAnswerWordAnimationDuration() const { return _lastAnswerWordAnimationDuration; }
        float Duration = 0.0f;

        // The judged swipes.
        void OnFindAnswerWord(const WordLine& searchLine, const std::string& searchWord, const WordLine& answerWordLine,
                              const std::string& answerWord, bool isHinted);
        void OnFindBonusWord(const WordLine& searchLine, const std::string& searchWord);
        void OnSearchWordFail(const WordLine& searchLine, const std::string& searchWord, bool isBonusWord, bool isRepeat);
        void OnLevelStartEvent(LevelMode levelMode, int levelID);
        void PlayFindWordAniCallback(const std::string& promptWord, int length);
        // The found-word counter.
        void ShowTpFeedBack(bool isLast);
        void RefreshTpFeedBackPosition();
        engine::Vector2 GetPrompterRendererTopScreenPosition() const;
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
        void RefreshBonusWordVisibility();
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
        float _lastAnswerWordAnimationDuration = 0.0f;
        int _comboNumber = 0;
        bool _isComboPlaying = false;
        int _comboBoundNum = 0;
        int _travelKeyNum = 0;
        engine::EventHandle _startHandle = 0;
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
