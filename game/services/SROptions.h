#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "analytics/experiments/ExperimentGroup.h"
#include "debugbox/IOptionContainer.h"
#include "debugbox/OptionAttributes.h"
#include "engine/core/Event.h"
#include "engine/tasks/Task.h"
#include "game/data/levels/GridquestType.h"

// The game's debug options over the player's records: each property a value
// the options panel reads and writes, each parameterless method a button.
// One instance for the app's life, made at start-up.
class SROptions : public Pryglass::IOptionContainer {
public:
    static constexpr int MaxTravelKeys = 858;  // the keys of all 45 boxes
    static constexpr int MaxTravelBoxes = 45;
    static constexpr int MaxWordBrainScore = 125;
    static constexpr int MaxWordBrainRewardLevel = 10;

    // What the options declare on themselves, as the panel's attributes.
    class DisplayNameAttribute : public Pryglass::DisplayNameAttribute {
    public:
        using Pryglass::DisplayNameAttribute::DisplayNameAttribute;
    };
    class IncrementAttribute : public Pryglass::IncrementAttribute {
    public:
        using Pryglass::IncrementAttribute::IncrementAttribute;
    };
    class NumberRangeAttribute : public Pryglass::NumberRangeAttribute {
    public:
        using Pryglass::NumberRangeAttribute::NumberRangeAttribute;
    };
    class SortAttribute : public Pryglass::SortAttribute {
    public:
        using Pryglass::SortAttribute::SortAttribute;
    };

    // Makes the one instance, once.
    // Listed by the options panel only in debug and sandbox builds, following
    // each switch of the build mode.
    static void OnStartup();
    static SROptions* Current() { return _current.get(); }
    static void Shutdown();  // tests

    // The rows the options panel lists, with their categories and names.
    std::vector<Pryglass::OptionDefinition> GetOptions() override;

    // (sender, property name), raised after a write that others show.
    engine::Event<SROptions*, const std::string&> PropertyChanged;
    void OnPropertyChanged(const std::string& propertyName);

    // "游戏"
    int AddCoin() const { return 100; }
    void SetAddCoin(int value);
    int ChangeBonusScore() const { return 10; }
    void SetChangeBonusScore(int value);
    std::string DisplayCountry() const;
    std::string DisplayVersion() const;
    float PPVersion() const;
    // Today's target-word task, only while its tutorial state holds.
    int ChangeTargetWords() const;
    void SetChangeTargetWords(int value);
    // Nothing to free here: no collected heap, and assets go with their owners.
    void ClearRuntimeMemory() {}

    // "旅行宝箱"
    int TotalKeys() const;
    void SetTotalKeys(int value);
    int TotalBoxs() const;
    void SetTotalBoxs(int value);
    // Both key totals become the keys that boxes 1..num need.
    void SyncTotalKeys(int num);
    // The keys won up to the running (else the newest) level, as the key
    // total, at most all boxes' keys.
    void GameShowTravelKeyCount();

    // "其他": only a place of the BgSet table is taken.
    int BackgroundIndex() const;
    void SetBackgroundIndex(int value);

    // "WordBrain"
    int WordBrainLastScore() const;
    void SetWordBrainLastScore(int value);
    int WordBrainLastPanelScore() const;
    void SetWordBrainLastPanelScore(int value);
    int WordBrainRedwardLevel() const;
    void SetWordBrainRedwardLevel(int value);
    int WordBrainScore() const;
    void SetWordBrainScore(int value);
    void ClearDoubleTime();
    void ClearItemCD();
    // On the settle screen only: the score shown drops three words behind
    // the total and the icon flies them again.
    void RePlayAnimation();

    // "AB测试"
    Plinthar::ExperimentGroup DailyTask() const;
    void SetDailyTask(Plinthar::ExperimentGroup group);
    Plinthar::ExperimentGroup RewardDelay() const;
    void SetRewardDelay(Plinthar::ExperimentGroup group);

    // "统计": a written 0 adds one to the sum instead.
    std::uint32_t TotalBounsWords() const;
    void SetTotalBounsWords(std::uint32_t value);
    std::uint32_t TotalWords() const;
    void SetTotalWords(std::uint32_t value);

    // "连胜"
    std::uint16_t CurrentWinningStreakCount() const { return ReturnCurrentStreaksCount(); }
    void SetCurrentWinningStreakCount(std::uint16_t value);
    bool IsWinningStreak() const;
    void SetIsWinningStreak(bool value);
    // The current run made `n` days long, ending today when today is won,
    // else yesterday; older runs it reaches are absorbed, later ones dropped.
    void SetStreakCount(int n);
    void SetWinningToday(bool value);
    std::uint16_t ReturnCurrentStreaksCount() const;

    // "关卡": the chosen mode and level are entered at once, never during the
    // settle screen; a level past either end of its catalogue wraps round.
    ::LevelMode LevelChangeLevelMode() const { return _currentLevelMode; }
    void SetLevelChangeLevelMode(::LevelMode mode);
    int LevelChangeLevelID() const;
    void SetLevelChangeLevelID(int value);
    void GotoLevel();
    // Passes the running level at once; nothing outside a level or while
    // it loads.
    void GameSettle();
    // Listed, and does nothing.
    void RedressTravelPoints() {}

    // Swaps the classic level table for an experiment's ("a": the base
    // table); toasts only once the table has loaded, and fails otherwise.
    engine::Task<> ChangeQuestionExp(std::string exp, std::string group);

    // "游戏": ask the messaging and installations clients for their tokens
    // and log the outcome. A token is a credential: it is logged masked.
    void GetFirebaseToken();
    void GetRemoteConfigToken();
    // "其他": erases the saved records, saves nothing more this run, quits.
    void ClearLocalData();

    ::LevelMode _currentLevelMode = ::LevelMode::Classic;
    int _dailyLevelID = 1;
    int _classicLevelID = 1;

private:
    static inline std::unique_ptr<SROptions> _current;
};
