#pragma once
#include <string>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/window/UIView.h"
#include "game/ui/window/UIViewWindow.h"

// The next place, announced after a badge is collected: the background
// changes to it, and Go plays on.
class UIBgCheckView : public UI::UIView {
public:
    engine::RectTransform* TitleObj = nullptr;
    engine::GameObject* GoBtnObj = nullptr;
    engine::GameObject* PaiObj = nullptr;
    engine::Text* TitleTxt = nullptr;
    engine::Text* CountryTxt = nullptr;
    engine::Text* ContentTxt = nullptr;
    engine::Text* BadgeTipTxt = nullptr;
    engine::Image* BadgeImg = nullptr;
    engine::Image* BadgeImg1 = nullptr;
    engine::Animator* Ani = nullptr;

    static constexpr int TipStringId = 380;

    void OnButtonClick(const std::string& buttonName) override;
    engine::Task<> PlaySound();
    void PlayButtonShowSound() { PlaySound().Forget(); }
    void OnUnbind() override { _source.Cancel(); }

    class UIBgCheck : public UI::UIViewWindow<UIBgCheckView> {
    public:
        ~UIBgCheck() override { _source.Cancel(); }
        void GoToMainLevel();
        bool HasDailyTask() const { return _hasDailyTask; }

        // The box of a title `titleWidth` wide: its width plus room, kept between 300 and 1080.
        static float TitleBoxWidth(float titleWidth);
        // The last level of place `bgSetId`, which the tip names.
        static int LastLevelOf(int bgSetId);

        bool _hasDailyTask = false;

    protected:
        void OnVisible() override;

        void OnClose() override { _source.Cancel(); }

    private:
        engine::Task<> ChangeBgAni();

        engine::CancellationTokenSource _source;
    };

private:
    engine::CancellationTokenSource _source;
};

using UIBgCheck = UIBgCheckView::UIBgCheck;
