/*
 * Declares the jar's view, which holds the widgets and layout values, and nested in it the window,
 * which holds the behaviour and the claim state. Click methods of the same name exist on both: the
 * view's forward to the window's. The window's flags guard the order of claim, coin flight and
 * close.
 */
#pragma once
#include <string>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/ui/window/UIView.h"
#include "game/ui/window/UIViewWindow.h"

// The bonus-word jar: the level's bonus words, the fill towards the next
// claim and the claim buttons.
class UIBonusWordView : public UI::UIView {
public:
    // Both the price of one claim and the target shown on the bar. It is no upper limit: the score
    // may pass it, and the rest counts towards the next claim.
    static constexpr int JarSize = 20;
    // The two coin amounts are just label values. GetAward pays score * rate, so 20 * 1 and 20 * 2
    // have to go on matching them when one is changed.
    static constexpr int ClaimCoins = 20;
    static constexpr int DoubleCoins = 40;
    static constexpr float PanelHeight = 787.0f;
    static constexpr float PanelHeightWithButtons = 1053.0f;

    // Bar width of a full jar; 10 of 20 points give 354.
    float MaxProgressImageWidth = 708.0f;
    // The code tests these widget pointers before use, so one left null is skipped.
    engine::RectTransform* ProgressImageTrans = nullptr;
    engine::Text* ProgressText = nullptr;
    engine::GameObject* ButtonPanelObj = nullptr;
    engine::Text* AdDoubleBonusCoinText = nullptr;
    engine::Text* BonusCoinText = nullptr;
    engine::Text* BonusWordText = nullptr;
    engine::GameObject* NoBonusWordText = nullptr;
    engine::RectTransform* ContentPanelTrans = nullptr;
    engine::GameObject* ScrollArea = nullptr;
    engine::Animator* Ani = nullptr;
    engine::RectTransform* CoinImageTrans = nullptr;
    engine::Text* BonusWordTitleText = nullptr;
    engine::Text* BonusWordRewardTipsText = nullptr;
    engine::Graphic* CloseEventMask = nullptr;

    void OnBind() override;
    // What the template's buttons call.
    void OnClickCloseButton(const std::string& value);
    void OnClickGetRewardButton();
    void OnClickAdGetRewardButton();

protected:
    void RegisterMethods() override;

public:

    class UIBonusWord : public UI::UIViewWindow<UIBonusWordView> {
    public:
        // Read in OnVisible for the page report, so a type set after that is not in it.
        void SetOpenTypeForBiReport(const std::string& type) { _openTypeForBi = type; }
        void OnClickCloseButton(const std::string& value);
        void OnClickGetRewardButton();
        void OnClickAdGetRewardButton();
        // Does nothing while the jar is less than full.
        void GetAward(int score, int rate);
        void RefreshUI();
        void CloseWindow();
        // A close through the base type thus also plays the closing state and returns the coin
        // counter.
        void Close() override { CloseWindow(); }

        bool AnimationPlaying() const { return _animationPlaying; }
        bool ButtonsActive() const { return _buttonsActive; }

    protected:
        void OnVisible() override;
        void OnViewBound() override;
        void OnClose() override;

    private:
        void RefreshWords();
        void RefreshFill(int count, bool panel);
        void PlayCoinAnimation(int coinCount, std::function<void()> callback);
        void RestoreCoinDisplay();

        // True from the start of a coin flight until its end callback; the close button is ignored
        // meanwhile.
        bool _animationPlaying = false;
        // Goes false with the claim that closes the window and is not set again.
        bool _buttonsActive = true;
        bool _closing = false;
        std::string _openTypeForBi;
    };
};

using UIBonusWord = UIBonusWordView::UIBonusWord;
