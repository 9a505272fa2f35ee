/*
 * Chooses between the play button and the coming-soon view by comparing the newest classic level
 * with the highest one there is. With 500 levels, newest 500 is playable and 501 is not.
 */
#include "game/puzzle/boosters/PlayButtonCtrl.h"

#include "engine/core/Format.h"
#include "game/data/config/ConfigTables.h"
#include "game/data/DataCenter.h"
#include "game/data/levels/LevelDataManager.h"
#include "game/services/ABTestManager.h"

namespace {
void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (auto* o = obj.Get()) o->SetActive(on);
}
}  // namespace

void PlayButtonCtrl::Refresh() {
    const int newest = DataCenter::Instance().GetNewestClassicLevelID();
    const int max = LevelDataManager::GetMaxClassicLevelID();
    // Hidden first, so that both the early return and a player outside the test leave it off.
    Show(TwisterObj, false);
    const bool playable = max >= newest;
    Show(PlayBtnObj, playable);
    Show(CommingSoonObj, !playable);
    if (!playable) return;
    const auto& strings = GameFramework::Config::ConfigTables::Instance().StringTableDict();
    auto it = strings.find(74);
    // The string serves as the format for the level number; without the entry the bare number
    // shows.
    if (auto* t = LevelTxt.Get()) t->SetText(engine::Format(it != strings.end() ? it->second.Description() : std::string("{0}"), newest));
    if (ABTestManager::Instance().IsTwisterPlus()) {
        Show(TwisterObj, LevelDataManager::LoadWordMapConfig(newest, LevelMode::Classic).IsTwisterType());
    }
}
