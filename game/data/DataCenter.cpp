/*
 * Keeps the player's saved records in memory and puts the rules for coins, level progress and the
 * daily rollover on top of them. Init hooks the day change, pause and quit events and then loads
 * the records; the handlers bring the daily data up to date or write everything out. A level goes
 * through PlayLevel, which resets or resumes its stored board, then PassLevel, which records a
 * classic pass or reports a daily one, and a settle method that updates travel, badges and daily
 * tasks. The newest classic level is derived from the last one passed, so PassClassicLevel must
 * run before MainLevelSettle.
 */
#include "game/data/DataCenter.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/Player.h"
#include "engine/tasks/Waits.h"
#include "game/common/Wired.h"
#include "game/data/GlobalTimer.h"
#include "game/data/IDailyTaskProgress.h"
#include "game/data/DataCenterRecords.h"
#include "game/data/IRecordReporter.h"
#include "game/data/config/ConfigTables.h"
#include "game/data/config/GameConfig.h"
#include "game/data/levels/LevelDataManager.h"
#include "game/data/saves/SaveManager.h"

using engine::DateTime;
using GameFramework::Config::ConfigTables;

namespace {

// Process-wide, like the hub itself: a hub made again after Deinit replaces
// the handlers instead of adding a second set. The handlers look the hub up
// when they run, so none outlives the object it calls.
struct Subscriptions {
    const GlobalTimer* timer = nullptr;  // whose event the two day handles are in
    engine::EventHandle sync = 0;
    engine::EventHandle streak = 0;
    engine::EventHandle quit = 0;
    engine::EventHandle pause = 0;
};
Subscriptions& Hooks() {
    static Subscriptions hooks;
    return hooks;
}

}  // namespace

DataCenter::DataCenter() : records_(std::make_unique<Records>()) {}
DataCenter::~DataCenter() = default;

::UserData& DataCenter::UserData() { return records_->userData; }
::SettingData& DataCenter::SettingData() { return records_->settingData; }
::ClassicLevelData& DataCenter::ClassicLevelData() { return records_->classicLevelData; }
::DailyChallengeData& DataCenter::DailyChallengeData() { return records_->dailyChallengeData; }
::DailyChallengeLevelData& DataCenter::DailyChallengeLevelData() { return records_->dailyChallengeLevelData; }
::GuideSaveData& DataCenter::GuideSaveData() { return records_->guideSaveData; }
::BiReportData& DataCenter::BiReportData() { return records_->biReportData; }
::ActivitySaveData& DataCenter::ActivitySaveData() { return records_->activitySaveData; }
const ::UserData& DataCenter::UserData() const { return records_->userData; }
const ::ClassicLevelData& DataCenter::ClassicLevelData() const { return records_->classicLevelData; }
const ::DailyChallengeData& DataCenter::DailyChallengeData() const { return records_->dailyChallengeData; }
const ::DailyChallengeLevelData& DataCenter::DailyChallengeLevelData() const { return records_->dailyChallengeLevelData; }
bool DataCenter::HasEnoughCoin(int count) const { return records_->userData.CoinCount >= count; }
int DataCenter::Coin() const { return records_->userData.CoinCount; }
int DataCenter::GetNewestDailyChallengeLevelID() const { return records_->dailyChallengeData.DailyLevel; }

void DataCenter::Init() {
    auto& hooks = Hooks();
    auto& timer = GlobalTimer::Instance();
    // A handle belongs to the event that issued it, so the old handlers are removed only when they
    // were added to this same timer; with a remade timer the handles are simply replaced.
    if (hooks.timer == &timer) {
        timer.NewDayAction.Remove(hooks.sync);
        timer.NewDayAction.Remove(hooks.streak);
    }
    hooks.timer = &timer;
    hooks.sync = timer.NewDayAction.Add([] { DataCenter::Instance().SyncDailyData(); });
    hooks.streak = timer.NewDayAction.Add([] { DataCenter::Instance().GetWinningStreakDate(); });
    // What changed in the last frames reaches the disk before the process
    // ends; a write that failed earlier (a full disk) is tried again on the
    // way to the background and out.
    auto& player = engine::Player::Instance();
    player.OnQuit.Remove(hooks.quit);
    hooks.quit = player.OnQuit.Add([] {
        DataCenter::Instance().SaveData();
        SaveManager::Instance().RetryFailed();
        SaveManager::Instance().Flush();
    });
    player.OnPause.Remove(hooks.pause);
    hooks.pause = player.OnPause.Add([](bool paused) {
        if (!paused) return;
        DataCenter::Instance().SaveData();
        SaveManager::Instance().RetryFailed();
    });
    LoadData();
}

void DataCenter::LoadData() {
    auto& saves = SaveManager::Instance();
    saves.Init();
    // Each load assigns into the existing Records, so references handed out earlier by the
    // accessors stay valid and see the new values.
    records_->userData = saves.LoadData<::UserData>();
    records_->classicLevelData = saves.LoadData<::ClassicLevelData>();
    records_->dailyChallengeData = saves.LoadData<::DailyChallengeData>();
    records_->dailyChallengeLevelData = saves.LoadData<::DailyChallengeLevelData>();
    records_->settingData = saves.LoadData<::SettingData>();
    records_->guideSaveData = saves.LoadData<::GuideSaveData>();
    records_->biReportData = saves.LoadData<::BiReportData>();
    records_->activitySaveData = saves.LoadData<::ActivitySaveData>();
}

// Spreads the daily and derived data over several frames. An ordinary exception is logged and
// skips the remaining steps, yet the task completes normally, so an awaiting caller goes on; only
// cancellation reaches it. The hub must outlive the task, since later steps run on this object.
engine::Task<> DataCenter::CreateDatas(engine::CancellationToken token) {
    try {
        SyncDailyData();
        co_await engine::NextFrame(token);
        CalculateQuoteData();
        co_await engine::NextFrame(token);
        CalculateBadgeData();
        co_await engine::NextFrame(token);
        GetWinningStreakDate();
    } catch (const engine::OperationCanceledException&) {
        throw;  // the start-up that asked ended
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
    }
}

// A record added to Records needs a line here as well as in LoadData and ClearData, or it is not
// kept, read back or wiped with the rest.
void DataCenter::SaveData() {
    records_->userData.Save();
    records_->settingData.Save();
    records_->classicLevelData.Save();
    records_->dailyChallengeData.Save();
    records_->dailyChallengeLevelData.Save();
    records_->guideSaveData.Save();
    records_->biReportData.Save();
    records_->activitySaveData.Save();
}

void DataCenter::ClearData() {
    // A queued write or a later save would put old records back beside the
    // defaults the next start makes for the missing ones.
    SaveManager::Instance().StopSaving();
    records_->userData.Clear();
    records_->settingData.Clear();
    records_->classicLevelData.Clear();
    records_->dailyChallengeData.Clear();
    records_->dailyChallengeLevelData.Clear();
    records_->guideSaveData.Clear();
    records_->biReportData.Clear();
    records_->activitySaveData.Clear();
}

// Returns false and changes nothing for a zero count or a spend beyond the balance: with 30 coins,
// -50 is refused while -30 is accepted and leaves 0. An empty reason skips the report, and the
// change event carries the new total first, then the old one.
bool DataCenter::AddCoin(int count, const std::string& reason, bool notify) {
    if (count == 0) return false;
    int old = records_->userData.CoinCount;
    if (count < 0 && old + count < 0) return false;
    if (count < 0) records_->userData.AddConsumedCoinCount(count);
    records_->userData.AddCoinCount(count);
    if (!reason.empty()) {
        if (auto* reporter = Wired<IRecordReporter>::Get()) reporter->ReportCoinChange(reason, count);
    }
    if (notify && !OnCoinChangeEvent.Empty()) OnCoinChangeEvent.Invoke(records_->userData.CoinCount, old);
    return true;
}

bool DataCenter::AddBonusScore(int count, int /*reason*/, bool notify) {
    if (count == 0) return false;
    int old = records_->userData.BonusScore;
    if (count < 0 && old + count < 0) return false;
    records_->userData.AddBonusScore(count);
    if (notify && !OnBonusScoreChangeEvent.Empty()) OnBonusScoreChangeEvent.Invoke(records_->userData.BonusScore, old);
    return true;
}

int DataCenter::GetNewestClassicLevelID() const {
    return LevelDataManager::GetNextClassicLevelID(records_->userData.PassedClassicLevelID);
}

int DataCenter::GetNewestLevelID(LevelMode mode) const {
    switch (mode) {
        case LevelMode::Classic: return GetNewestClassicLevelID();
        case LevelMode::DailyChallenge: return GetNewestDailyChallengeLevelID();
    }
    return -1;
}

bool DataCenter::IsNewClassicLevel(int id) const {
    // A positive NewClassicLevelID names the first level not yet opened. PlayClassicLevel sets it
    // to -1, and from then on only level 1 with no stored level id, or an id past the newest,
    // counts as new. If 8 follows 7, passing 7 makes 8 new until it is first played.
    if (records_->userData.NewClassicLevelID > 0) return id >= records_->userData.NewClassicLevelID;
    return (id == 1 && records_->classicLevelData.LevelID <= 0) || GetNewestClassicLevelID() < id;
}

bool DataCenter::IsNewDailyChallengeLevel(int /*id*/) const { return records_->dailyChallengeData.IsNewLevel; }

bool DataCenter::IsNewLevel(int id, LevelMode mode) const {
    switch (mode) {
        case LevelMode::Classic: return IsNewClassicLevel(id);
        case LevelMode::DailyChallenge: return IsNewDailyChallengeLevel(id);
    }
    return false;
}

bool DataCenter::IsClassicLevelDataValid(int id) const {
    // A stored board counts only for the newest level, so replaying an earlier level resets the
    // record each time.
    return id == records_->classicLevelData.LevelID && id == GetNewestClassicLevelID();
}

bool DataCenter::IsDailyChallengeLevelDataValid(int id) const {
    return id == records_->dailyChallengeLevelData.LevelID && !records_->dailyChallengeData.IsNewLevel;
}

bool DataCenter::IsLevelDataValid(int id, LevelMode mode) const {
    switch (mode) {
        case LevelMode::Classic: return IsClassicLevelDataValid(id);
        case LevelMode::DailyChallenge: return IsDailyChallengeLevelDataValid(id);
    }
    return false;
}

void DataCenter::PlayClassicLevel(int id, std::optional<std::string> wordMap,
                                  std::optional<std::string> promptAreaSet) {
    // Asked before the record takes the new id below, because the test for level 1 reads the
    // stored LevelID.
    if (IsNewClassicLevel(id)) records_->userData.SetNewClassicLevelID(-1);
    if (!IsClassicLevelDataValid(id)) {
        records_->classicLevelData.Reset();
        records_->classicLevelData.SetLevelID(id, std::nullopt, std::nullopt);
    }
    records_->classicLevelData.SetWordMap(std::move(wordMap), std::move(promptAreaSet));
}

void DataCenter::PlayDailyChallengeLevel(int id, std::optional<std::string> wordMap,
                                         std::optional<std::string> promptAreaSet) {
    if (!IsDailyChallengeLevelDataValid(id)) {
        records_->dailyChallengeLevelData.Reset();
        records_->dailyChallengeLevelData.SetLevelID(id, std::nullopt, std::nullopt);
    }
    records_->dailyChallengeLevelData.SetWordMap(std::move(wordMap), std::move(promptAreaSet));
    // Cleared last: the validity check above reads this flag, and clearing it first could keep an
    // old record whose id happens to match.
    records_->dailyChallengeData.SetIsNewLevel(false);
}

void DataCenter::PlayLevel(int id, LevelMode mode, std::optional<std::string> wordMap,
                           std::optional<std::string> promptAreaSet) {
    switch (mode) {
        case LevelMode::Classic: PlayClassicLevel(id, std::move(wordMap), std::move(promptAreaSet)); break;
        case LevelMode::DailyChallenge: PlayDailyChallengeLevel(id, std::move(wordMap), std::move(promptAreaSet)); break;
    }
}

void DataCenter::PassClassicLevel(int id) {
    // Replaying never lowers progress: passing 5 after 7 returns here and leaves the new-level
    // mark untouched.
    if (records_->userData.PassedClassicLevelID >= id) return;
    records_->userData.SetPassedClassicLevelID(id);
    records_->userData.SetNewClassicLevelID(LevelDataManager::GetNextClassicLevelID(id));
}

// Changes no record; DailyLevelSettle marks the day done and SyncDailyData later moves on to the
// next level.
void DataCenter::PassDailyChallengeLevel(int id) {
    // The short date of the en-US culture, the one the game runs in.
    if (auto* reporter = Wired<IRecordReporter>::Get()) reporter->ReportQuoteCollect(id, DateTime::Now().ToString("d"));
}

void DataCenter::PassLevel(int id, LevelMode mode) {
    switch (mode) {
        case LevelMode::Classic: PassClassicLevel(id); break;
        case LevelMode::DailyChallenge: PassDailyChallengeLevel(id); break;
    }
}

// Returns the length of the current place in levels and the progress made in it. The pass must be
// recorded already, since both the place and the newest level come from PassedClassicLevelID.
std::pair<int, int> DataCenter::MainLevelSettle(const Gridquest::LevelDataStructure::WordMap& wordMap) {
    records_->userData.AddTotalTravel(static_cast<int>(wordMap.AnswerWords.size()));
    if (records_->userData.TotalTravel >= records_->userData.TargetTravel) {
        records_->userData.SetNextTargetTravel(GameConfig::GetNextTargetTravelAdd(records_->userData.TargetTravel));
    }

    const auto& tables = ConfigTables::Instance();
    const auto& bgSets = tables.BgSetTableDict();
    // The place is taken from the level just passed, not from the last badge
    // calculation: a level end whose chain never reached the badge panel
    // (closed early, or left from the mega view) leaves that stale, and the
    // next level would count for the old place as well as the new one.
    if (const int place = PlaceOfLevel(records_->userData.PassedClassicLevelID); place > 0) CurrentBgSetId = place;
    // The last place has no following row, so its range closes at MaxBadgeLevel.
    int nextFirstLevel = MaxBadgeLevel + 1;
    if (CurrentBgSetId < static_cast<int>(tables.BgSetTable().size())) {
        if (auto next = bgSets.find(CurrentBgSetId + 1); next != bgSets.end()) nextFirstLevel = next->second.levelID;
    }
    int span = 4;
    int progressed = 0;  // without a current set there is no progress towards the next one
    if (auto current = bgSets.find(CurrentBgSetId); current != bgSets.end()) {
        // If the place starts at level 10 and the next at 15, the span is 5. Passing 12 gives 13 -
        // 10 = 3; passing 14 gives 15 - 10 = 5, which earns the badge.
        span = nextFirstLevel - current->second.levelID;
        progressed = GetNewestClassicLevelID() - current->second.levelID;
    }

    auto* tasks = Wired<IDailyTaskProgress>::Get();
    if (progressed >= span) {
        records_->userData.SetNewBadge(true);
        if (tasks) tasks->AddProgress(DailyTaskType::NewPlace, 1);
    }
    if (tasks) tasks->AddProgress(DailyTaskType::MainLevel, 1);
    if (GetNewestClassicLevelID() >= 6) records_->activitySaveData.SetDailyTaskUnlock(true);
    return {span, progressed};
}

// Finds the last row that starts at or below the level, or 0 when there is none. Rows must be
// sorted by levelID, because the loop stops at the first one beyond. With rows starting at 1, 10
// and 20, level 12 yields the BgID of the second.
int DataCenter::PlaceOfLevel(int level) const {
    int place = 0;
    for (const auto& row : ConfigTables::Instance().BgSetTable()) {
        if (row.levelID > MaxBadgeLevel || row.levelID > level) break;
        place = row.BgID;
    }
    return place;
}

void DataCenter::DailyLevelSettle() {
    records_->dailyChallengeData.SetCompletedToday(true);
    records_->dailyChallengeData.SetQuoteRedDot(true);
    // SyncDailyData compares against this, so syncs during the rest of today leave the finished
    // level in place.
    records_->dailyChallengeData.SetRefreshTime(GlobalTimer::GetTimestamp(GlobalTimer::GetTomorrowTime()));
    // Read once so that the completion list and the quote carry the same timestamp.
    std::string now = GlobalTimer::GetTimestamp(DateTime::Now());
    records_->dailyChallengeData.AddCompletedTimestamps(now);
    AddQuoteData(now);
    CalculateDailyCount();
    if (auto* tasks = Wired<IDailyTaskProgress>::Get()) tasks->AddProgress(DailyTaskType::DailyQuote, 1);
}

void DataCenter::SyncDailyData() {
    auto& daily = records_->dailyChallengeData;
    // Only the date of the refresh stamp counts, so the rollover is due from the midnight that
    // starts that day.
    if (DateTime::Now() < GlobalTimer::GetDateTimeForTimestamp(daily.RefreshTimestamp).Date()) return;
    // An unfinished daily level carries over with its board; only a completed one moves on.
    if (daily.CompletedToday) {
        daily.SetDailyLevel(LevelDataManager::GetNextLevelID(daily.DailyLevel, LevelMode::DailyChallenge));
        records_->dailyChallengeLevelData.Reset();
        daily.SetIsNewLevel(true);
    }
    // The refresh time stays as it is, so later calls the same day come through here again; the
    // cleared flag keeps them from advancing the level twice.
    daily.SetCompletedToday(false);
    daily.SetCompletedNumberToday(0);
}

// Turns the travel since the last target into a fraction of a full circle. With LastTravel 0 and
// TargetTravel 20, a total of 1 gives 15 / 360, about 0.04; 10 gives 330 / 18 * 9 + 15 = 180
// degrees, so 0.5; 19 gives 345 / 360, about 0.96.
float DataCenter::GetTravelPlanValue() const {
    int diff = records_->userData.TargetTravel - records_->userData.LastTravel;
    int prog = records_->userData.TotalTravel - records_->userData.LastTravel;
    // A span under 3 is turned away because the formula below divides by diff - 2.
    if (diff < 3 || prog < 1 || prog > diff) return 0;
    double angle;
    if (prog == 1) {
        angle = 15;
    } else if (prog == diff - 1) {
        angle = 345;
    } else {
        angle = 330.0 / (diff - 2) * (prog - 1) + 15;
    }
    return static_cast<float>(angle / 360.0);
}

std::string DataCenter::GetBgPath(int bgIndex) const {
    const auto& tables = ConfigTables::Instance();
    const auto& rows = tables.BgSetTable();
    if (rows.empty()) {
        engine::Debug::LogError("The background table is empty; no background for level " + std::to_string(bgIndex));
        return "";
    }
    int count = static_cast<int>(rows.size());
    // Wraps the 1-based index round the table: with 30 rows, 30 stays 30, 31 becomes 1 and 0
    // becomes 2. The subtraction is done in long long so the smallest int cannot overflow.
    int key = static_cast<int>(std::llabs(static_cast<long long>(bgIndex) - 1) % count) + 1;
    const auto& dict = tables.BgSetTableDict();
    if (auto it = dict.find(key); it != dict.end()) return it->second.BgName;
    engine::Debug::LogError(engine::Format("背景图加载失败,返回了默认的背景图‘{0}’。 level= {1}", rows.front().BgName, key));
    return rows.front().BgName;
}

// Rebuilds the travel counters from the answer words of each classic level below the newest, as it
// stands at the start. The records are written only after the last wait, so no partial sum shows;
// the hub must still exist then.
engine::Task<> DataCenter::RedressTravelPointsForLevel() {
    int current = GetNewestClassicLevelID();
    int total = 0;
    for (int id = 1; id < current; ++id) {
        total += static_cast<int>(LevelDataManager::LoadWordMapConfig(id, LevelMode::Classic).AnswerWords.size());
        if (id % 3 == 0) co_await engine::NextFrame();
    }
    co_await engine::NextFrame();
    records_->userData.SetTotalTravel(total);
    int last = 0;
    int travel = 20;
    // Walks the targets until last <= total < travel, so that GetTravelPlanValue gets progress
    // below its span. A total of 10 leaves 0 and 20; a total of 20 makes 20 the last target. Each
    // step must be positive or the loop never ends.
    while (travel <= total) {
        last = travel;
        travel += GameConfig::GetNextTargetTravelAdd(travel);
    }
    records_->userData.SetLastTravel(last);
    records_->userData.SetTargetTravel(travel);
}
