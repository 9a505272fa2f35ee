#include "game/root/GameWiring.h"

#include "game/common/Wired.h"
#include "game/data/IDailyTaskProgress.h"
#include "game/data/IRecordReporter.h"
#include "game/features/ActivityManager.h"
#include "game/features/DailyTaskMgr.h"
#include "game/features/guide/GuideMgr.h"
#include "game/features/guide/IGuideTargets.h"
#include "game/puzzle/session/ILevelActivities.h"
#include "game/puzzle/session/ILevelGuide.h"
#include "game/puzzle/session/LevelManager.h"
#include "game/root/GameApp.h"
#include "game/screens/UILevelMainView.h"
#include "game/services/ABTestManager.h"
#include "game/services/BiReport.h"
#include "game/ui/shell/IExperimentFlags.h"
#include "game/ui/shell/IPlayerLocation.h"
#include "game/ui/window/UIManager.h"

namespace {

// The player's place, from the application root, the level session and the
// window manager.
class PlayerLocation final : public IPlayerLocation {
public:
    bool HasUI() const override { return UI::UIManager::Instance() != nullptr; }
    bool IsWindowOpen(std::string_view windowClass) const override {
        auto* ui = UI::UIManager::Instance();
        return ui != nullptr && ui->GetWindow(windowClass) != nullptr;
    }
    bool IsInLevel() const override { return GameApp::Instance().IsInLevel(); }
    bool IsInSettle() const override { return GameApp::Instance().IsInSettle(); }
    std::optional<LevelMode> LevelSessionMode() const override {
        auto* level = LevelManager::Instance();
        if (level == nullptr) return std::nullopt;
        return level->LevelMode();
    }
};

class GuideTargets final : public IGuideTargets {
public:
    engine::RectTransform* LevelBoardContainer() const override {
        auto* ui = UI::UIManager::Instance();
        auto level = ui ? ui->GetWindow<UILevelMainView::UILevelMain>() : nullptr;
        auto* view = level ? level->View() : nullptr;
        return view ? view->WordBoardContainer : nullptr;
    }
};

PlayerLocation playerLocation;
GuideTargets guideTargets;

}  // namespace

void WireGame() {
    Wired<IRecordReporter>::Set([]() -> IRecordReporter* { return &BiReport::Instance(); });
    Wired<IDailyTaskProgress>::Set([]() -> IDailyTaskProgress* { return &DailyTaskMgr::Instance(); });
    Wired<IPlayerLocation>::Set([]() -> IPlayerLocation* { return &playerLocation; });
    Wired<IExperimentFlags>::Set([]() -> IExperimentFlags* { return &ABTestManager::Instance(); });
    Wired<ILevelGuide>::Set([]() -> ILevelGuide* { return &GuideMgr::Instance(); });
    Wired<ILevelActivities>::Set([]() -> ILevelActivities* { return &ActivityManager::Instance(); });
    Wired<IGuideTargets>::Set([]() -> IGuideTargets* { return &guideTargets; });
}
