#pragma once
#include <cstdint>

#include "engine/core/DateTime.h"
#include "game/data/DataCenter.h"
#include "game/data/records/UserData.h"
#include "game/data/records/WordBrainRewardType.h"
#include "game/puzzle/session/ILevelActivities.h"

// The word-brain feature's manager, as far as level play calls it.
class WordBrainMgr : public ILevelWordBrain {
public:
    void Init() { _initialised = true; }
    // The new day's reset of word brain.
    void NewDailyAction() { Init(); }
    void AddScore(int score) override { _score += score; }
    int Score() const { return _score; }
    bool IsInitialised() const { return _initialised; }
    // True while the buff's end time lies ahead; a passed one is cleared.
    bool HasBuffFromItem(WordBrainRewardType type) const override {
        auto& user = DataCenter::Instance().UserData();
        const std::int64_t end = user.GetWordBrainItemCountdown(type);
        if (end == 0) return false;
        if (end > engine::DateTime::Now().Ticks()) return true;
        user.SetWordBrainItemCountdown(type, 0);
        return false;
    }

    int CacheScore = 0;

    // What the settle screen asks; word brain is never unlocked and has
    // nothing to hand out until the feature itself is built.
    bool IsUnlock() const { return false; }
    int LastScore() const { return 0; }
    int MaxScore() const { return 0; }
    bool HasReward() const { return false; }
    bool HasDoubleRewardInGeting() const { return false; }

private:
    int _score = 0;
    bool _initialised = false;
};
