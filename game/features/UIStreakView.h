#pragma once
#include "game/common/Wired.h"
#include "game/puzzle/session/ILevelNavigator.h"
#include "game/ui/window/UIReturnView.h"
#include "game/ui/window/UIViewWindow.h"

// The streak calendar; until it is built it only closes, back to the home.
class UIStreakView : public UIReturnView {
public:
    class UIStreak : public UI::UIViewWindow<UIStreakView> {
    protected:
        void OnClose() override {
            if (auto* nav = Wired<ILevelNavigator>::Get()) nav->GotoHome();
        }
    };
};

using UIStreak = UIStreakView::UIStreak;
