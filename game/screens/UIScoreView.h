#pragma once
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/ui/window/UIView.h"
#include "game/ui/window/UIViewWindow.h"

// The rate-us dialog: five stars lead to the store page, four only close,
// fewer open the feedback dialog.
class UIScoreView : public UI::UIView {
public:
    engine::GameObject* SubmitButton = nullptr;
    engine::GameObject* DisableSubmitButton = nullptr;
    std::vector<engine::GameObject*> StarImgs;
    std::vector<engine::Button*> StarButtons;
    std::vector<engine::GameObject*> SmileImgs;
    engine::Text* SmileText = nullptr;
    engine::Animator* Ani = nullptr;

    // The address of this app in the store.
    static std::string StorePageUrl();

    void OnClickStart(int n);
    void OnClickSubmit();
    void OnClickMaskClose();
    void OnClickClose();

    void ShowSmileImage(int idx);
    void ShowStarImage(int idx);
    void ShowSmileText(int idx);
    void DisableStarButton();
    void CloseAnimation();

    class UIScore : public UI::UIViewWindow<UIScoreView> {
    public:
        ~UIScore() override;
        void ClickStar(int n);
        void ClickSubmit();
        // 1 a tap beside the dialog, 0 its close button.
        void OnClickClose(int type);
        int StarIdx() const { return _starIdx; }

    protected:
        void OnVisible() override;
        void OnClose() override;

    private:
        void CloseWindow();

        int _starIdx = -1;
        bool _isClosing = false;
        std::optional<engine::Tween> _closeWait;
    };

protected:
    void RegisterMethods() override;
};

using UIScore = UIScoreView::UIScore;
