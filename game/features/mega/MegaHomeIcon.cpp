/*
 * Keeps the collection icon on the home in step with the player's progress: greyed with the
 * required level while locked, and with a countdown and a box mark once unlocked. Enabling it
 * redraws everything and may subscribe to the shared second timer, and disabling it unsubscribes.
 * The stored handle is zero while no subscription is held.
 */
#include "game/features/mega/MegaHomeIcon.h"

#include "engine/anim/Animation.h"
#include "engine/core/Format.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/Wired.h"
#include "game/data/DataCenter.h"
#include "game/data/GlobalTimer.h"
#include "game/data/config/GameConfig.h"
#include "game/data/levels/LevelDataManager.h"
#include "game/data/records/UserData.h"
#include "game/features/mega/MegaTexts.h"
#include "game/puzzle/session/ILevelNavigator.h"

// A scene pointer added to the class needs a line here too, or a copy would keep pointing at the
// source's object.
void MegaHomeIcon::RemapReferences(const engine::CloneMap& map) {
    _countObj = map.Remap(_countObj);
    _lockObj = map.Remap(_lockObj);
    _redRecord = map.Remap(_redRecord);
    for (auto*& icon : _icons) icon = map.Remap(icon);
    _lockLevel = map.Remap(_lockLevel);
    _countDown = map.Remap(_countDown);
    _ani = map.Remap(_ani);
}

void MegaHomeIcon::OnEnable() { Refresh(); }

void MegaHomeIcon::OnDisable() { RemoveCountDown(); }

void MegaHomeIcon::RemoveCountDown() {
    if (_secondHandle) GlobalTimer::Instance().SecondTimeAction.Remove(_secondHandle);
    _secondHandle = 0;
}

void MegaHomeIcon::Refresh() {
    if (!Wired<ILevelNavigator>::Get()) return;  // no game running
    auto& data = DataCenter::Instance();
    const int newest = data.GetNewestClassicLevelID();
    const int unlock = GameConfig::MegaUnlockLevel;
    // Standing on the unlock level is not enough while that level is still new. With an unlock
    // level of 20, newest 19 is locked, 20 is locked until it stops being new, and 21 is unlocked.
    const bool unlocked = newest >= unlock && !(newest == unlock && data.IsNewLevel(unlock, LevelMode::Classic));
    if (!unlocked) {
        if (_lockObj) _lockObj->SetActive(true);
        if (_countObj) _countObj->SetActive(false);
        if (_redRecord) _redRecord->SetActive(false);
        if (_lockLevel) _lockLevel->SetText(engine::Format("Lv.{0}", unlock));
        for (auto* icon : _icons) {
            if (icon) icon->SetColor(engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
        }
        return;
    }
    if (_lockObj) _lockObj->SetActive(false);
    if (_countObj) _countObj->SetActive(true);
    const auto& user = data.UserData();
    // The price depends on the keys already spent. With 12 won and 5 spent, 7 remain, which opens
    // a box priced 7 but not one priced 8.
    IsCanOpenBox = user.TotalTravelKeys - user.TotalTravelKeysExpend >= GameConfig::GetTargetNeedKeyCount(user.TotalTravelKeysExpend);
    if (_redRecord) _redRecord->SetActive(IsCanOpenBox);
    if (IsCanOpenBox && _ani) _ani->Play();
    // Dropped before a new one is added, so repeated refreshes do not stack callbacks.
    RemoveCountDown();
    if (user.TotalTravelKeys >= GameConfig::MegaTravelKeyCount || newest > LevelDataManager::GetMaxClassicLevelID()) {
        if (_countDown) _countDown->SetText(MegaText(430));
        return;
    }
    UpdateDisplay();
    engine::Ref<MegaHomeIcon> self(this);
    _secondHandle = GlobalTimer::Instance().SecondTimeAction.Add([self] {
        if (auto* icon = self.Get()) icon->UpdateDisplay();
    });
}

void MegaHomeIcon::UpdateDisplay() {
    if (_countDown) _countDown->SetText(GlobalTimer::GetTimeStringUntilNextWeek());
}
