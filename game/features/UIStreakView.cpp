#include "game/features/UIStreakView.h"

#include "game/common/Wired.h"
#include "game/data/DataCenter.h"
#include "game/puzzle/session/ILevelNavigator.h"
#include "game/services/BiReport.h"

UIStreakView::RewardProgress UIStreakView::CalculateReward(int count) {
    RewardProgress r;
    r.Target = count / 7 * 7 + 7;
    r.Bar = r.Target <= 14 ? static_cast<float>(count) / static_cast<float>(r.Target)
                           : 0.6f + 0.4f * static_cast<float>(count % 7) / 7.0f;
    return r;
}

void UIStreakView::UIStreak::OnVisible() { BiReport::Instance().ReportStreakPV(DataCenter::Instance().WinningStreakCount()); }

void UIStreakView::UIStreak::OnClose() {
    if (auto* nav = Wired<ILevelNavigator>::Get()) nav->GotoHome();
}
