/*
 * Opens the word-brain window, then reports it with "home", even when there is no manager to open
 * it.
 */
#include "game/features/wordbrain/WBGuideButtonClick.h"

#include "game/features/wordbrain/UIWordBrainView.h"
#include "game/services/BiReport.h"
#include "game/ui/window/UIManager.h"

void WBGuideButtonClick::GoToWordBrain() {
    if (auto* ui = UI::UIManager::Instance()) ui->OpenWindow<UIWordBrain>();
    BiReport::Instance().ReportWordBrainPv("home");
}
