#include "game/features/UIWinningStreakView.h"

#include "game/puzzle/LevelManager.h"
#include "game/screens/ViewRegistration.h"

UIWinningStreakView::UIWinningStreak::UIWinningStreak() { RegisterViewComponent<UIWinningStreakView>("UIWinningStreakView"); }

void UIWinningStreakView::UIWinningStreak::OnClose() {
    if (auto* level = LevelManager::Instance()) level->ShowPassLevelView();
}
