#include "game/features/UIWinningStreakView.h"

#include "game/puzzle/session/LevelManager.h"

void UIWinningStreakView::UIWinningStreak::OnClose() {
    if (auto* level = LevelManager::Instance()) level->ShowPassLevelView();
}
