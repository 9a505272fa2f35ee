#include "game/features/badge/UIBadgeNewView.h"

#include "engine/ui/Selectable.h"
#include "game/common/Wired.h"
#include "game/data/DataCenter.h"
#include "game/data/levels/LevelDataManager.h"
#include "game/data/records/UserData.h"
#include "game/features/ISettleHost.h"
#include "game/puzzle/session/ILevelNavigator.h"

void UIBadgeNewView::Start() {
    _isCollect = false;
    if (CollectBtn) CollectBtn->onClick.AddListener([this] { CollectHandle(); });
}

void UIBadgeNewView::CollectHandle() {
    if (_isCollect) return;
    _isCollect = true;
    auto* host = ISettleHost::Find();
    if (!host) return;
    if (DataCenter::Instance().UserData().PassedClassicLevelID == 1900) {
        host->LevelButtonAni();
        return;
    }
    // The next place's window comes with the travel feature; until then the
    // player goes on to the next level, or home past the last one.
    const int next = DataCenter::Instance().GetNewestClassicLevelID();
    host->CloseSettle();
    auto* nav = Wired<ILevelNavigator>::Get();
    if (!nav) return;
    if (next > LevelDataManager::GetMaxClassicLevelID()) nav->GotoHome();
    else nav->GotoNewestClassicLevel();
}
