/*
 * Picks at start which of two markers shows, from the player's newest level and today's quote
 * record.
 */
#include "game/features/DailyNewCtrl.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "game/data/DataCenter.h"
#include "game/data/records/DailyChallengeData.h"

void DailyNewCtrl::Start() {
    auto& data = DataCenter::Instance();
    const auto& daily = data.DailyChallengeData();
    const bool hidden = data.GetNewestClassicLevelID() < 25 || daily.CompletedToday;
    // Both lines split on IsNewLevel, so the two markers never show together; hidden turns both
    // off.
    if (NewObj) NewObj->SetActive(!hidden && daily.IsNewLevel);
    if (RedDotObj) RedDotObj->SetActive(!hidden && !daily.IsNewLevel);
}

void DailyNewCtrl::RemapReferences(const engine::CloneMap& map) {
    NewObj = map.Remap(NewObj);
    RedDotObj = map.Remap(RedDotObj);
}
