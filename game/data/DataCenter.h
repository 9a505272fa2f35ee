#pragma once
#include <cstdint>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/tasks/Task.h"
#include "game/common/Singleton.h"
#include "game/data/records/ActivitySaveData.h"
#include "game/data/records/BiReportData.h"
#include "game/data/records/ClassicLevelData.h"
#include "game/data/records/DailyChallengeData.h"
#include "game/data/records/DailyChallengeLevelData.h"
#include "game/data/records/GuideSaveData.h"
#include "game/data/levels/GridquestType.h"
#include "game/data/records/QuoteData.h"
#include "game/data/records/SettingData.h"
#include "game/data/records/UserData.h"
#include "game/data/levels/WordMap.h"
#include "game/data/records/BadgeCountryData.h"

// The game-data hub: owns the player's eight save records for the whole
// run, hands the dirty ones to the save writer after every frame, and holds
// the rules of coins, level progress, level settlement, the daily refresh,
// the travel gauge, the level backgrounds and the calendar collections
// (quotes, daily runs, badges, the winning streak). Main thread only.
class DataCenter : public Singleton<DataCenter> {
public:
    // (newCount, oldCount)
    using ItemChangeEvent = engine::Event<int, int>;
    ItemChangeEvent OnCoinChangeEvent;
    ItemChangeEvent OnBonusScoreChangeEvent;

    // The records, as loaded.
    ::UserData& UserData() { return userData_; }
    ::SettingData& SettingData() { return settingData_; }
    ::ClassicLevelData& ClassicLevelData() { return classicLevelData_; }
    ::DailyChallengeData& DailyChallengeData() { return dailyChallengeData_; }
    ::DailyChallengeLevelData& DailyChallengeLevelData() { return dailyChallengeLevelData_; }
    ::GuideSaveData& GuideSaveData() { return guideSaveData_; }
    ::BiReportData& BiReportData() { return biReportData_; }
    ::ActivitySaveData& ActivitySaveData() { return activitySaveData_; }
    const ::UserData& UserData() const { return userData_; }
    const ::ClassicLevelData& ClassicLevelData() const { return classicLevelData_; }
    const ::DailyChallengeData& DailyChallengeData() const { return dailyChallengeData_; }
    const ::DailyChallengeLevelData& DailyChallengeLevelData() const { return dailyChallengeLevelData_; }

    // The calendar collections.
    int CurrentBgSetId = 0;
    int BadgeTargetIndex = 0;
    bool IsWinningToday = false;
    int WSMaxCount = 0;
    int DailyCurrentCount = 0;
    int DailyCurrentMaxCount = 0;
    std::vector<BadgeCountryData> BadgeDatas;
    std::list<QuoteData> QuoteDatas;  // newest first
    // (start day, last winning day); the last day is MinValue without a streak.
    std::pair<engine::DateTime, engine::DateTime> CurrentWinningStreakDate;

    // Hooks the new-day handlers and loads the records.
    void Init() override;
    void LoadData();
    // Builds the collections, a frame apart; never fails to its awaiter.
    engine::Task<> CreateDatas();
    void SaveData();
    // Debug only: deletes every record's file; the live records stay.
    void ClearData();

    // Economy. A zero change, or a spend beyond the balance, is refused.
    bool AddCoin(int count, const std::string& reason, bool notify);
    bool AddBonusScore(int count, int reason, bool notify);
    bool HasEnoughCoin(int count) const { return userData_.CoinCount >= count; }
    int Coin() const { return userData_.CoinCount; }

    // Levels.
    int GetNewestClassicLevelID() const;
    int GetNewestDailyChallengeLevelID() const { return dailyChallengeData_.DailyLevel; }
    int GetNewestLevelID(LevelMode mode) const;
    bool IsNewClassicLevel(int id) const;
    bool IsNewDailyChallengeLevel(int id) const;
    bool IsNewLevel(int id, LevelMode mode) const;
    // Whether the saved level record belongs to this level and may be resumed.
    bool IsClassicLevelDataValid(int id) const;
    bool IsDailyChallengeLevelDataValid(int id) const;
    bool IsLevelDataValid(int id, LevelMode mode) const;
    void PlayClassicLevel(int id, std::optional<std::string> wordMap, std::optional<std::string> promptAreaSet);
    void PlayDailyChallengeLevel(int id, std::optional<std::string> wordMap, std::optional<std::string> promptAreaSet);
    void PlayLevel(int id, LevelMode mode, std::optional<std::string> wordMap, std::optional<std::string> promptAreaSet);
    void PassClassicLevel(int id);
    void PassDailyChallengeLevel(int id);
    void PassLevel(int id, LevelMode mode);

    // Settlement: (span, progressed) of the current background set.
    std::pair<int, int> MainLevelSettle(const Gridquest::LevelDataStructure::WordMap& wordMap);
    void DailyLevelSettle();
    void SyncDailyData();

    // The travel gauge's fill, 0 to 1.
    float GetTravelPlanValue() const;
    std::string GetBgPath(int bgIndex) const;
    // Debug only.
    engine::Task<> RedressTravelPointsForLevel();

    // Collections.
    void CalculateQuoteData();
    void AddQuoteData(const std::string& timestamp);
    void CalculateDailyCount();
    void CalculateBadgeData();
    void GetNewBadge() { CalculateBadgeData(); }
    int GetPU_BCData() const;
    void GetWinningStreakDate();
    void SetWinningToday();
    int WinningStreakCount() const;
    int CalculateNextBigWinBefore() const;
    int CalculateNextBigWinAfter() const;
    void CalculateMaxHistoryWSCount();

    static constexpr int MaxBadgeLevel = 1900;
    static constexpr int BigWinDays = 7;

private:
    QuoteData MakeQuoteData(const std::string& timestamp, int dailyLevel) const;

    ::UserData userData_;
    ::SettingData settingData_;
    ::ClassicLevelData classicLevelData_;
    ::DailyChallengeData dailyChallengeData_;
    ::DailyChallengeLevelData dailyChallengeLevelData_;
    ::GuideSaveData guideSaveData_;
    ::BiReportData biReportData_;
    ::ActivitySaveData activitySaveData_;
};
