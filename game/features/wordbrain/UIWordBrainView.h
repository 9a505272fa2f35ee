#pragma once
#include <string>
#include <vector>

#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "game/features/wordbrain/WordBrainPropCtrl.h"
#include "game/ui/window/UIView.h"
#include "game/ui/window/UIViewWindow.h"

namespace engine {
class Animation;
class Animator;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

class UICoinComponent;
class WBPathsCtrl;
class WordBrainMgr;
class WordBrainProp;

// The word-brain window: the day's rungs joined by a path, the reward of
// every rung reached since the last visit, and the bar of the next one.
class UIWordBrainView : public UI::UIView {
public:
    engine::GameObject* DoubleObj = nullptr;
    UICoinComponent* UICoinCom = nullptr;
    engine::RectTransform* DoublePos = nullptr;
    engine::Text* TipTxt = nullptr;
    engine::Text* TimeTxt = nullptr;
    // Picture addresses: coin, double score, hint, fan, lightning.
    std::vector<std::string> Icons;
    std::vector<WordBrainPropCtrl*> PropCtrls;
    engine::Animator* Ani = nullptr;
    engine::Animation* Animate = nullptr;
    WBPathsCtrl* PathsCtrl = nullptr;
    float AniDelay = 1.0f;
    bool IsSettle = false;
    bool IsPlaying = false;
    float ClickDelay = 1.0f;

    void OnButtonClick(const std::string& buttonName) override;

    class UIWordBrain : public UI::UIViewWindow<UIWordBrainView> {
    public:
        void SetData(bool isSettle) { _isSettle = isSettle; }
        // Ignored while the rewards play and within 0.5 s of the last click.
        void OnClick(const std::string& buttonName);
        // Flies `amount` coins from the item to the coin counter.
        engine::Task<> FlyCoins(WordBrainProp& prop, int amount);
        WordBrainMgr* Mgr() const { return _mgr; }
        engine::CancellationToken Token() const { return _source.Token(); }

        WordBrainMgr* _mgr = nullptr;
        UICoinComponent* _uICoinComponent = nullptr;
        int _targetWords = 0;
        bool _isSettle = false;

    protected:
        void OnShow() override;
        void OnVisible() override;
        void OnClose() override;

    private:
        engine::Task<> Build(engine::CancellationToken token);
        engine::Task<> CloseAsync(std::string type, engine::CancellationToken token);
        engine::Task<> TickCountdown(engine::CancellationToken token);
        void OpenHelp();
        bool AcceptClick();

        engine::CancellationTokenSource _source;
        bool _closing = false;
    };
};

using UIWordBrain = UIWordBrainView::UIWordBrain;
