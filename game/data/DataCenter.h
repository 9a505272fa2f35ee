#pragma once
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "game/common/Singleton.h"
#include "game/data/levels/GridquestType.h"
#include "game/data/records/QuoteData.h"
#include "game/data/records/BadgeCountryData.h"

// The records are only named here; DataCenter.cpp and the users that touch
// their fields include them, so this header stays light for its many users.
class UserData;
class SettingData;
class ClassicLevelData;
class DailyChallengeData;
class DailyChallengeLevelData;
class GuideSaveData;
class BiReportData;
class ActivitySaveData;
namespace Gridquest::LevelDataStructure {
class WordMap;
}

// The game-data hub: owns the player's eight save records for the whole
// run, hands the dirty ones to the save writer after every frame, and holds
// the rules of coins, level progress, level settlement, the daily refresh,
// the travel gauge, the level backgrounds and the calendar collections
// (quotes, daily runs, badges, the winning streak). Main thread only.
class DataCenter : public Singleton<DataCenter> {
public:
    DataCenter();
    ~DataCenter() override;

    // (newCount, oldCount)
    using ItemChangeEvent = engine::Event<int, int>;
    ItemChangeEvent OnCoinChangeEvent;
    ItemChangeEvent OnBonusScoreChangeEvent;

    // The records, as loaded.
    ::UserData& UserData();
    ::SettingData& SettingData();
    ::ClassicLevelData& ClassicLevelData();
    ::DailyChallengeData& DailyChallengeData();
    ::DailyChallengeLevelData& DailyChallengeLevelData();
    ::GuideSaveData& GuideSaveData();
    ::BiReportData& BiReportData();
    ::ActivitySaveData& ActivitySaveData();
    const ::UserData& UserData() const;
    const ::ClassicLevelData& ClassicLevelData() const;
    const ::DailyChallengeData& DailyChallengeData() const;
    const ::DailyChallengeLevelData& DailyChallengeLevelData() const;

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
    // Builds the collections, a frame apart; fails to its awaiter only as
    // cancelled, once `token` is.
    engine::Task<> CreateDatas(engine::CancellationToken token = {});
    void SaveData();
    // Debug only: deletes every record's file and backup and saves nothing
    // more until the records are loaded again; the live records stay.
    void ClearData();

    // Economy. A zero change, or a spend beyond the balance, is refused.
    bool AddCoin(int count, const std::string& reason, bool notify);
    bool AddBonusScore(int count, int reason, bool notify);
    bool HasEnoughCoin(int count) const;
    int Coin() const;

    // Levels.
    int GetNewestClassicLevelID() const;
    int GetNewestDailyChallengeLevelID() const;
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

    // Settlement: (span, progressed) of the place of the level just passed,
    // which becomes the current background set.
    std::pair<int, int> MainLevelSettle(const Gridquest::LevelDataStructure::WordMap& wordMap);
    // The background set (place) a classic level is played in: the last row
    // at or below the level limit whose first level is at most `level`; 0
    // before the first.
    int PlaceOfLevel(int level) const;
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

    struct Records;
    std::unique_ptr<Records> records_;
};
