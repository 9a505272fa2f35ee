#pragma once
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "game/data/config/ConfigRows.h"
#include "game/data/records/WordBrainRewardType.h"
#include "game/puzzle/session/ILevelActivities.h"

class ActivitySaveData;

// The word-brain mode: a daily score ladder over classic play whose rungs,
// reached in order, pay coins, items, a double-score period or item buffs.
// Made by the activity manager while the mode is on.
class WordBrainMgr : public ILevelWordBrain {
public:
    using WordBrainRow = GameFramework::Config::WordBrainRow;
    static constexpr int UnlockLevel = 15;

    WordBrainMgr();
    ~WordBrainMgr();
    WordBrainMgr(const WordBrainMgr&) = delete;
    WordBrainMgr& operator=(const WordBrainMgr&) = delete;

    // A new day resets the score and the rungs; buffs run on.
    void Init();
    void NewDailyAction();
    void AddScore(int add) override;
    // Pays the rung the player is on; RewardLevelUp then moves past it.
    void SetReward();
    void RewardLevelUp();
    bool HasBuffFromItem(WordBrainRewardType type) const override;
    void RefreshIcon() const;
    void TrySetCompletedToIcon() const;
    // Hands back to the settle screen and brings it to the front.
    void SettleAgain() const;
    void ResetDoubleTime();

    int CacheScore = 0;

    const std::vector<WordBrainRow>& Rows() const { return _rows; }
    bool IsUnlock() const;
    int Score() const;  // the day's score
    int LastScore() const;
    void SetLastScore(int value);
    int LastPanelScore() const;
    void SetLastPanelScore(int value);
    int RewardLevel() const;
    int TargetScore() const;
    int MaxScore() const;
    bool IsCompleted() const;
    bool IsCompleting() const;
    bool HasDoubleScore() const;
    // False once every rung is paid, so none is paid twice.
    bool HasReward() const;
    bool HasDoubleRewardInGeting() const;
    bool HasRedDot() const;
    void SetRedDot(bool value);
    // (lower, upper, index) of the rung interval that holds `score`.
    std::tuple<int, int, int> GetGetingRewardScoreExtent(int score) const;
    float GetTargetProgress() const;
    float GetLastProgress() const;

private:
    float ProgressOf(int score) const;
    static ActivitySaveData& Saved();

    std::vector<WordBrainRow> _rows;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
