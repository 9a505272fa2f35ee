#pragma once
#include "game/ui/window/UIReturnView.h"
#include "game/ui/window/UIViewWindow.h"

// The streak calendar. So far it reports its showing and closes back to the
// home; its month pages come later.
class UIStreakView : public UIReturnView {
public:
    // Progress toward the next big-win day: the next multiple of 7 above the
    // count, and the bar (the share while the target is 14 or less, else 0.6
    // to 1 within the week).
    struct RewardProgress {
        int Target = 7;
        float Bar = 0;
    };
    static RewardProgress CalculateReward(int count);

    class UIStreak : public UI::UIViewWindow<UIStreakView> {
    protected:
        void OnVisible() override;
        void OnClose() override;
    };
};

using UIStreak = UIStreakView::UIStreak;
