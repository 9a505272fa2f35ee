#include "game/features/UIWinningStreakView.h"

#include "game/puzzle/session/LevelManager.h"
#include "game/ui/window/ViewRegistration.h"

UIWinningStreakView::UIWinningStreak::UIWinningStreak() { RegisterViewComponent<UIWinningStreakView>("UIWinningStreakView"); }

void UIWinningStreakView::UIWinningStreak::OnClose() {
    if (auto* level = LevelManager::Instance()) level->ShowPassLevelView();
}
