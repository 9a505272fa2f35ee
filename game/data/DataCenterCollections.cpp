// DataCenter's calendar collections: quotes, daily runs, badges and the
// winning streak.
#include <algorithm>

#include "engine/core/Debug.h"
#include "game/data/GlobalTimer.h"
#include "game/data/config/ConfigTables.h"
#include "game/data/DataCenter.h"
#include "game/data/DataCenterRecords.h"
#include "game/data/levels/LevelDataManager.h"

using engine::DateTime;
using engine::TimeSpan;
using GameFramework::Config::ConfigTables;

namespace {

// Both times are cut to their dates first, so 23:50 to 00:10 the next day counts as 1 although
// only twenty minutes passed.
int DaysBetween(DateTime from, DateTime to) { return (to.Date() - from.Date()).Days(); }

}  // namespace

// Loads the word map of the given daily level on each call, so rebuilding the whole list costs one
// load per completed day, while adding a single quote costs one.
QuoteData DataCenter::MakeQuoteData(const std::string& timestamp, int dailyLevel) const {
    auto wordMap = LevelDataManager::LoadWordMapConfig(dailyLevel, LevelMode::DailyChallenge);
    return {GlobalTimer::GetQuoteTimeStr(timestamp), wordMap.GetWholeDiscourse(), "--" + wordMap.Title};
}

// The stamps do not say which level was played, so it is worked out from the position: the first
// completion is level 1, the second level 2, and so on.
void DataCenter::CalculateQuoteData() {
    QuoteDatas.clear();
    int levels = LevelDataManager::GetMaxDailyChallengeLevelID();
    const auto& stamps = records_->dailyChallengeData.CompletedTimestamps;
    // The check on levels keeps the modulo below from dividing by zero; with no daily levels the
    // list stays empty.
    for (std::size_t i = 0; i < stamps.size() && levels > 0; ++i) {
        // Levels repeat once all are used: with 30 levels, index 29 gives level 30 and index 30
        // gives level 1 again. Pushing to the front turns the stored order round, so the last
        // stamp comes first.
        QuoteDatas.push_front(MakeQuoteData(stamps[i], static_cast<int>(i % static_cast<std::size_t>(levels)) + 1));
    }
    CalculateDailyCount();
}

// The quote of the daily level just played, which is still the current
// daily level until the next day's refresh.
void DataCenter::AddQuoteData(const std::string& timestamp) {
    QuoteDatas.push_front(MakeQuoteData(timestamp, records_->dailyChallengeData.DailyLevel));
}

// Walks the stamps in stored order and counts runs of consecutive days. Completions on days 1, 2,
// 2, 3 and 5 give runs of 1, 2, 2, 3 and 1, so the maximum is 3 and the run at the end is 1. The
// maximum is only ever raised here, so a value already higher survives.
void DataCenter::CalculateDailyCount() {
    const auto& stamps = records_->dailyChallengeData.CompletedTimestamps;
    if (stamps.empty()) {
        DailyCurrentCount = 0;
        DailyCurrentMaxCount = std::max(DailyCurrentMaxCount, 0);
        return;
    }
    int run = 0;
    DateTime previous;
    for (std::size_t i = 0; i < stamps.size(); ++i) {
        DateTime day = GlobalTimer::GetDateTimeForTimestamp(stamps[i]).Date();
        if (i == 0) {
            run = 1;
        } else if (day == previous) {
            // A second completion on the same day neither extends nor breaks the run.
        } else if (GlobalTimer::CheckDayIsContinuousDay(day, previous)) {
            ++run;
        } else {
            run = 1;
        }
        // Set only after the comparisons above, which need the day of the stamp before; the first
        // stamp has none and is caught by the index test.
        previous = day;
        DailyCurrentMaxCount = std::max(DailyCurrentMaxCount, run);
    }
    DateTime yesterday = DateTime::Today().AddDays(-1);
    // A run stays alive through the day after its last completion, so a player who has not played
    // yet today still sees it. Last completed on the 9th, it shows on the 10th and is 0 on the
    // 11th.
    DailyCurrentCount = previous < yesterday ? 0 : run;
}

// Rebuilds the badges from the background table, taking each block of MaxBadges rows as one
// country. It relies on the rows being sorted by rising levelID: the range of a badge ends just
// before the next row starts, and both loops stop at the first row beyond MaxBadgeLevel.
void DataCenter::CalculateBadgeData() {
    const auto& tables = ConfigTables::Instance();
    const auto& rows = tables.BgSetTable();
    const auto& strings = tables.StringTableDict();
    const int newest = GetNewestClassicLevelID();
    BadgeDatas.clear();

    constexpr std::size_t kGroup = BadgeCountryData::MaxBadges;
    for (std::size_t first = 0; first < rows.size(); first += kGroup) {
        if (rows[first].levelID > MaxBadgeLevel) break;
        BadgeCountryData country;
        country.id = static_cast<int>(first / kGroup);
        country.lowerLevel = rows[first].levelID;
        country.isUnlock = newest >= country.lowerLevel;
        if (auto it = strings.find(rows[first].CountryKey); it != strings.end()) country.country = it->second.Description();
        country.upperLevel = MaxBadgeLevel;
        for (std::size_t i = first; i < first + kGroup && i < rows.size(); ++i) {
            const auto& row = rows[i];
            if (row.levelID > MaxBadgeLevel) break;  // the country ends early at the cap
            // Rows come in rising order, so the last one already reached wins. With none reached,
            // the previous value stays.
            if (row.levelID <= newest) CurrentBgSetId = row.BgID;
            BadgeData badge;
            badge.id = row.BadgeID;
            badge.imgName = row.BadgeName;
            badge.startLevel = row.levelID;
            const bool nextInRange = i + 1 < rows.size() && rows[i + 1].levelID <= MaxBadgeLevel;
            // If one row starts at level 21 and the next at 41, the badge covers 21 to 40 and is
            // won when the newest level is 41. The last row in range runs up to MaxBadgeLevel.
            badge.unlockLevel = nextInRange ? rows[i + 1].levelID - 1 : MaxBadgeLevel;
            // Won only once every level of the range is passed: the place in
            // play, level 1900 included, is not won yet.
            badge.isUnlock = newest > badge.unlockLevel;
            country.badges.push_back(badge);
            // Overwritten by each badge, so the country ends where its last badge does, also when
            // its block is cut short.
            country.upperLevel = badge.unlockLevel;
        }
        if (country.lowerLevel <= newest) {
            // Later countries overwrite earlier ones, which leaves the index at the furthest
            // country reached; isTargetLock stays set on all the reached ones.
            BadgeTargetIndex = country.id;
            country.isTargetLock = true;
        }
        BadgeDatas.push_back(std::move(country));
    }
}

int DataCenter::GetPU_BCData() const {
    int count = 0;
    for (const auto& country : BadgeDatas) {
        // Countries are ordered by their first level, so after one that is not reached no later
        // one can hold a won badge.
        if (!country.isUnlock) break;
        for (const auto& badge : country.badges) count += badge.isUnlock ? 1 : 0;
    }
    return count;
}

// Records map the first day of a streak to its last, both as midnight ticks and both inclusive.
// Today is tried before yesterday, because a streak that ended yesterday can still be continued
// but today is not won yet.
void DataCenter::GetWinningStreakDate() {
    const DateTime today = DateTime::Today();
    const DateTime yesterday = today.AddDays(-1);
    const auto& records = records_->userData.WinningStreakRecords;
    auto containing = [&](DateTime day) {
        return std::find_if(records.begin(), records.end(), [&](const auto& record) {
            return record.first <= day.Ticks() && day.Ticks() <= record.second;
        });
    };
    if (auto it = containing(today); it != records.end()) {
        // The last day is today even when the record reaches further, so the count never includes
        // days still to come.
        CurrentWinningStreakDate = {DateTime(it->first, engine::DateTimeKind::Local), today};
        IsWinningToday = true;
    } else if (auto it2 = containing(yesterday); it2 != records.end()) {
        CurrentWinningStreakDate = {DateTime(it2->first, engine::DateTimeKind::Local), yesterday};
        IsWinningToday = false;
    } else {
        CurrentWinningStreakDate = {today, DateTime::MinValue()};
        IsWinningToday = false;
        if (records_->userData.PassedClassicLevelID >= LevelDataManager::GetMaxClassicLevelID()) records_->userData.SetWinStreakUnLock();
    }
    CalculateMaxHistoryWSCount();
}

// Extends the live streak by today, or starts one. GetWinningStreakDate must have run before,
// since the start day and the flag tested here come from it.
void DataCenter::SetWinningToday() {
    if (IsWinningToday) return;
    try {
        const DateTime today = DateTime::Today();
        DateTime start = CurrentWinningStreakDate.first;
        if (CurrentWinningStreakDate.second == DateTime::MinValue()) start = today;
        DateTime end = today;
        auto& records = records_->userData.WinningStreakRecords;
        const std::int64_t tomorrow = today.AddDays(1).Ticks();
        // A record that begins tomorrow would now touch this one, so the two are joined. With a
        // streak from the 5th, today the 8th and a record from the 9th to the 10th, the result is
        // one record from the 5th to the 10th.
        if (auto it = records.find(tomorrow); it != records.end()) {
            end = DateTime(it->second, engine::DateTimeKind::Local);
            records_->userData.RemoveWinningStreakRecord(tomorrow);
        }
        records_->userData.SetWinningStreakRecords(start.Ticks(), end.Ticks());
        CurrentWinningStreakDate = {start, today};
        records_->userData.SetWSTodayEffectFotHome(false);
        CalculateMaxHistoryWSCount();
        // Set last, so that after an exception the flag is still false and a later call tries
        // again.
        IsWinningToday = true;
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("SetWinningToday failed, ") + e.what());
    }
}

int DataCenter::WinningStreakCount() const {
    const auto& [start, last] = CurrentWinningStreakDate;
    if (last == DateTime::MinValue()) return 0;
    // Both ends count: the 1st to the 3rd is a difference of 2 and a streak of 3.
    return DaysBetween(start, last) + 1;
}

// Works from the day difference, one less than the streak, so a milestone reached by the last win
// is still the target. With a streak of 7 the difference is 6 and the result 7, where
// CalculateNextBigWinAfter gives 14.
int DataCenter::CalculateNextBigWinBefore() const {
    const auto& [start, last] = CurrentWinningStreakDate;
    if (last == DateTime::MinValue()) return BigWinDays;
    return DaysBetween(start, last) / BigWinDays * BigWinDays + BigWinDays;
}

int DataCenter::CalculateNextBigWinAfter() const {
    return WinningStreakCount() / BigWinDays * BigWinDays + BigWinDays;
}

// Reads the stored records, so it must run after they change. An inclusive record from the 5th to
// the 10th spans 5 days of ticks and counts as 6; without records the result is 0.
void DataCenter::CalculateMaxHistoryWSCount() {
    int best = 0;
    for (const auto& [start, end] : records_->userData.WinningStreakRecords) {
        best = std::max(best, static_cast<int>((end - start) / TimeSpan::TicksPerDay) + 1);
    }
    WSMaxCount = best;
}
