#pragma once
#include "game/ui/window/UIView.h"
#include "game/ui/window/UIViewWindow.h"

// The winning-streak window; when it closes the level's pass view follows.
class UIWinningStreakView : public UI::UIView {
public:
    class UIWinningStreak : public UI::UIViewWindow<UIWinningStreakView> {
    public:
    protected:
        void OnClose() override;
    };
};

using UIWinningStreak = UIWinningStreakView::UIWinningStreak;
