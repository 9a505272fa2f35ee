#pragma once
#include <memory>

#include "game/common/Singleton.h"
#include "game/features/DailyTaskMgr.h"
#include "game/features/WordBrainMgr.h"
#include "game/puzzle/session/ILevelActivities.h"
#include "game/services/ABTestManager.h"

// Switches the features on. Daily tasks are always active; word brain only
// for players in group B of its experiment.
class ActivityManager : public Singleton<ActivityManager>, public ILevelActivities {
public:
    // Managers already made stay, so a second call only adds word brain.
    void Init() override {
        if (!_dailyTaskMade) {
            _dailyTaskMade = true;
            DailyTaskMgr::Instance().Init();
        }
        if (IsWordBrainActive() && !_wordBrain) _wordBrain = std::make_unique<WordBrainMgr>();
    }
    bool IsDailyTaskActive() const override { return true; }
    // Asked anew at each read: the debug options may move the player.
    bool IsWordBrainActive() const override { return ABTestManager::Instance().IsBrainTest(); }
    // None before Init.
    // Reached through its own instance, so a forgotten manager leaves nothing dangling.
    DailyTaskMgr* DailyTask() const override { return _dailyTaskMade ? &DailyTaskMgr::Instance() : nullptr; }
    WordBrainMgr* WordBrain() const override { return _wordBrain.get(); }

private:
    bool _dailyTaskMade = false;
    std::unique_ptr<WordBrainMgr> _wordBrain;
};
