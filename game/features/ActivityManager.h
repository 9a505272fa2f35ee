#pragma once
#include <memory>

#include "game/common/Singleton.h"
#include "game/features/DailyTaskMgr.h"
#include "game/features/WordBrainMgr.h"
#include "game/puzzle/session/ILevelActivities.h"

// Switches the features on. Daily tasks are always active; word brain only
// in its experiment, which this build does not run yet.
class ActivityManager : public Singleton<ActivityManager>, public ILevelActivities {
public:
    void Init() override {
        if (_dailyTask == nullptr) _dailyTask = &DailyTaskMgr::Instance();
        if (IsWordBrainActive() && !_wordBrain) _wordBrain = std::make_unique<WordBrainMgr>();
    }
    bool IsDailyTaskActive() const override { return true; }
    bool IsWordBrainActive() const override { return false; }
    // None before Init.
    DailyTaskMgr* DailyTask() const override { return _dailyTask; }
    WordBrainMgr* WordBrain() const override { return _wordBrain.get(); }

private:
    DailyTaskMgr* _dailyTask = nullptr;
    std::unique_ptr<WordBrainMgr> _wordBrain;
};
