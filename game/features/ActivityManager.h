#pragma once
#include <memory>

#include "game/common/Singleton.h"
#include "game/features/DailyTaskMgr.h"
#include "game/features/WordBrainMgr.h"

// Switches the features on. Daily tasks are always active; word brain only
// in its experiment, which this build does not run yet.
class ActivityManager : public Singleton<ActivityManager> {
public:
    void Init() override {
        if (_dailyTask == nullptr) _dailyTask = &DailyTaskMgr::Instance();
        if (IsWordBrainActive() && !_wordBrain) _wordBrain = std::make_unique<WordBrainMgr>();
    }
    bool IsDailyTaskActive() const { return true; }
    bool IsWordBrainActive() const { return false; }
    // None before Init.
    DailyTaskMgr* DailyTask() const { return _dailyTask; }
    WordBrainMgr* WordBrain() const { return _wordBrain.get(); }

private:
    DailyTaskMgr* _dailyTask = nullptr;
    std::unique_ptr<WordBrainMgr> _wordBrain;
};
