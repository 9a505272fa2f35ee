/*
 * Checks what the data center derives from saved records: runs of daily completions, quotes,
 * winning streaks and country badges. The tests write raw records or pass levels, set the clock,
 * call one calculation and read the public results. Those results are not live: after a change of
 * date or records the matching calculation has to run again before they are read. Dates are local
 * days in March 2026, so a day number is enough to follow a case.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/GameDataTest.h"
#include "game/data/levels/LevelDataManager.h"
#include "game/data/records/DailyChallengeData.h"
#include "game/data/records/UserData.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;

class CollectionsTest : public qmtest::GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        LoadCatalogue();
        StartRun();
    }
    DataCenter& DC() { return DataCenter::Instance(); }
    static DateTime Day(int day) { return DateTime(2026, 3, day, 0, 0, 0, DateTimeKind::Local); }
    // Sets mid-afternoon, later than the 9:00 used for completions, so a completion on the current
    // day already lies in the past.
    void Today(int day) { clock->Set(DateTime(2026, 3, day, 15, 0, 0, DateTimeKind::Local)); }
    void CompletedOn(std::vector<int> days) {
        for (int d : days) DC().DailyChallengeData().AddCompletedTimestamps(GlobalTimer::GetTimestamp(Day(d).AddHours(9)));
    }
    // Both ends are inclusive local midnights, given as ticks; Streak(5, 10) is six days.
    void Streak(int from, int to) { DC().UserData().SetWinningStreakRecords(Day(from).Ticks(), Day(to).Ticks()); }
};

TEST_F(CollectionsTest, DailyRunsCountConsecutiveDays) {
    // Day 4 is missing, which leaves the runs 1-3 and 5-6. On day 6 the current run is 2 while the
    // longest stays 3.
    CompletedOn({1, 2, 3, 5, 6});
    Today(6);
    DC().CalculateDailyCount();
    EXPECT_EQ(DC().DailyCurrentCount, 2);
    EXPECT_EQ(DC().DailyCurrentMaxCount, 3);
    Today(7);  // yesterday still counts
    DC().CalculateDailyCount();
    EXPECT_EQ(DC().DailyCurrentCount, 2);
    // The last completion is now three days old, so the current run drops to 0, but the longest
    // run is history and keeps its 3.
    Today(9);
    DC().CalculateDailyCount();
    EXPECT_EQ(DC().DailyCurrentCount, 0);
    EXPECT_EQ(DC().DailyCurrentMaxCount, 3);
}

TEST_F(CollectionsTest, TwoCompletionsOnOneDayKeepTheRun) {
    // Day 2 appears twice. The repeat neither adds a day, which would give 4, nor breaks the run,
    // which would give 1 or 2.
    CompletedOn({1, 2, 2, 3});
    Today(3);
    DC().CalculateDailyCount();
    EXPECT_EQ(DC().DailyCurrentCount, 3);
    EXPECT_EQ(DC().DailyCurrentMaxCount, 3);
}

TEST_F(CollectionsTest, NoCompletionsCountNothing) {
    DC().CalculateDailyCount();
    EXPECT_EQ(DC().DailyCurrentCount, 0);
    EXPECT_EQ(DC().DailyCurrentMaxCount, 0);
}

TEST_F(CollectionsTest, QuotesListNewestFirstFromTheDailyLevelsInTurn) {
    UseShippedAssets();
    CompletedOn({3, 4, 5});
    Today(5);
    DC().CalculateQuoteData();
    ASSERT_EQ(DC().QuoteDatas.size(), 3u);
    const auto& newest = DC().QuoteDatas.front();
    // Quotes are matched by order of completion, not by date: the completions of days 3, 4 and 5
    // stand for daily levels 1, 2 and 3, so the newest shows level 3.
    auto third = LevelDataManager::LoadWordMapConfig(3, LevelMode::DailyChallenge);
    EXPECT_EQ(newest.date, "March 5th, 2026");
    EXPECT_EQ(newest.quote, third.GetWholeDiscourse());
    EXPECT_EQ(newest.author, "--" + third.Title);
    EXPECT_EQ(DC().QuoteDatas.back().date, "March 3rd, 2026");
    EXPECT_EQ(DC().DailyCurrentCount, 3);
}

TEST_F(CollectionsTest, BigWinsFallOnEverySeventhDay) {
    Today(10);
    DC().GetWinningStreakDate();
    EXPECT_EQ(DC().WinningStreakCount(), 0);
    EXPECT_EQ(DC().CalculateNextBigWinBefore(), 7);
    EXPECT_EQ(DC().CalculateNextBigWinAfter(), 7);

    Streak(5, 10);  // six days, today included
    DC().GetWinningStreakDate();
    EXPECT_TRUE(DC().IsWinningToday);
    EXPECT_EQ(DC().WinningStreakCount(), 6);
    EXPECT_EQ(DC().CalculateNextBigWinBefore(), 7);
    EXPECT_EQ(DC().CalculateNextBigWinAfter(), 7);

    Streak(4, 10);
    // Records are keyed by their first day, so the run from day 4 did not replace the one from day
    // 5. Without this removal two overlapping records would remain.
    DC().UserData().RemoveWinningStreakRecord(Day(5).Ticks());
    DC().GetWinningStreakDate();
    EXPECT_EQ(DC().WinningStreakCount(), 7);
    // Seven days including today: without today the count is 6, so the target before the win is
    // still 7, and after it the next multiple is 14.
    EXPECT_EQ(DC().CalculateNextBigWinBefore(), 7);
    EXPECT_EQ(DC().CalculateNextBigWinAfter(), 14);
}

TEST_F(CollectionsTest, TheStreakStandsUntilADayIsMissed) {
    Streak(1, 3);
    Streak(10, 11);
    // The run 1-3 ended yesterday and can still be continued today. The run 10-11 lies in the
    // future and must not be taken as the current one.
    Today(4);
    DC().GetWinningStreakDate();
    EXPECT_FALSE(DC().IsWinningToday);
    EXPECT_EQ(DC().CurrentWinningStreakDate, std::make_pair(Day(1), Day(3)));
    EXPECT_EQ(DC().WSMaxCount, 3);

    Today(5);
    DC().GetWinningStreakDate();
    // A minimum end date is how the data says that there is no current streak.
    EXPECT_EQ(DC().CurrentWinningStreakDate.second, DateTime::MinValue());
    EXPECT_EQ(DC().WinningStreakCount(), 0);
    EXPECT_FALSE(DC().UserData().IsWinStreakUnLock);

    // Unlocking depends on classic progress, and the flag is brought up to date by the streak
    // calculation, hence the second call.
    PassTo(LevelDataManager::GetMaxClassicLevelID());
    DC().GetWinningStreakDate();
    EXPECT_TRUE(DC().UserData().IsWinStreakUnLock);
}

TEST_F(CollectionsTest, WinningTodayExtendsTheStreakAndMergesTomorrows) {
    Streak(1, 3);
    Streak(5, 8);  // a streak starting tomorrow (clock set back, say)
    Today(4);
    DC().GetWinningStreakDate();
    DC().UserData().SetWSTodayEffectFotHome(true);
    DC().SetWinningToday();
    EXPECT_TRUE(DC().IsWinningToday);
    EXPECT_EQ(DC().CurrentWinningStreakDate, std::make_pair(Day(1), Day(4)));
    const auto& records = DC().UserData().WinningStreakRecords;
    // Day 4 closes the gap between 1-3 and 5-8, so one record 1-8 is left and the longest streak
    // is 8. The current streak still ends today, on day 4.
    EXPECT_EQ(records, (std::map<std::int64_t, std::int64_t>{{Day(1).Ticks(), Day(8).Ticks()}}));
    EXPECT_EQ(DC().WSMaxCount, 8);
    EXPECT_FALSE(DC().UserData().IsWinningStreakTodayEffectForHome);

    DC().SetWinningToday();  // once a day
    EXPECT_EQ(records.size(), 1u);
}

TEST_F(CollectionsTest, AFirstWinStartsAStreakOfOne) {
    Today(9);
    DC().GetWinningStreakDate();
    DC().SetWinningToday();
    EXPECT_EQ(DC().WinningStreakCount(), 1);
    // A one-day streak has the same tick as key and value, which counts as 1 because both ends are
    // included.
    EXPECT_EQ(DC().UserData().WinningStreakRecords.at(Day(9).Ticks()), Day(9).Ticks());
}

TEST_F(CollectionsTest, BadgesGroupFourPlacesToACountryUpToTheCap) {
    // The sets starting at 1, 5, 9 and 13 make the first country, 17 and 21 the second. Those
    // starting at 1950 and later lie beyond level 1900 and give no badge.
    LoadBgSets({1, 5, 9, 13, 17, 21, 1950, 1960, 1970});
    GameFramework::Config::ConfigTables::Instance().LoadStringTable(
        R"({"StringDescriptions":[{"id":1001,"key":"c","description":"Iceland"}]})");
    PassTo(16);  // newest 17
    DC().CalculateBadgeData();

    ASSERT_EQ(DC().BadgeDatas.size(), 2u);
    const auto& first = DC().BadgeDatas[0];
    EXPECT_EQ(first.country, "Iceland");
    EXPECT_EQ(first.lowerLevel, 1);
    EXPECT_EQ(first.upperLevel, 16);
    ASSERT_EQ(first.badges.size(), 4u);
    EXPECT_EQ(first.badges[1].startLevel, 5);
    // A place ends one level before the next begins: 5 to 8, as the next starts at 9.
    EXPECT_EQ(first.badges[1].unlockLevel, 8);
    EXPECT_TRUE(first.badges[3].isUnlock);  // level 17 reached
    EXPECT_TRUE(first.isUnlock);

    const auto& second = DC().BadgeDatas[1];
    EXPECT_EQ(second.id, 1);
    EXPECT_EQ(second.badges.size(), 2u);
    EXPECT_EQ(second.upperLevel, 1900);
    // The set after this one starts at 1950, so its end would be 1949; the cap brings it down to
    // 1900.
    EXPECT_EQ(second.badges[1].unlockLevel, 1900);
    EXPECT_FALSE(second.badges[0].isUnlock);
    // The country is open since its first level, 17, is the newest, although none of its own
    // badges has been won.
    EXPECT_TRUE(second.isUnlock);
    EXPECT_TRUE(second.isTargetLock);
    EXPECT_EQ(DC().BadgeTargetIndex, 1);
    EXPECT_EQ(DC().CurrentBgSetId, 5);
    EXPECT_EQ(DC().GetPU_BCData(), 4);
}

TEST_F(CollectionsTest, ALockedCountryStopsTheBadgeCount) {
    LoadBgSets({1, 5, 9, 13, 17, 21, 25, 29, 33});
    // Newest level 10: the places 1-4 and 5-8 are complete, which gives 2 badges, and 9-12, the
    // third set, is in play.
    PassTo(9);
    DC().CalculateBadgeData();
    ASSERT_EQ(DC().BadgeDatas.size(), 3u);
    EXPECT_EQ(DC().BadgeDatas[0].country, "");  // no string table entry
    EXPECT_FALSE(DC().BadgeDatas[1].isUnlock);
    EXPECT_EQ(DC().GetPU_BCData(), 2);
    EXPECT_EQ(DC().BadgeTargetIndex, 0);
    EXPECT_EQ(DC().CurrentBgSetId, 3);
}

TEST_F(CollectionsTest, TheLastPlaceIsInPlayAtLevel1900AndWonOnlyPastIt) {
    LoadBgSets({1, 5, 9, 13, 1800, 1850, 1950});
    struct Case {
        int newest;
        int currentBgSetId;
        bool lastWon;
    };
    // A badge is won when the newest level lies past the place's last level. With the end at 1900,
    // newest level 1900 is still playing it and 1901 has won it; the set stays 6 because the next
    // starts at 1950.
    for (const auto& c : {Case{1899, 6, false}, Case{1900, 6, false}, Case{1901, 6, true}}) {
        PassTo(c.newest - 1);
        DC().CalculateBadgeData();
        ASSERT_EQ(DC().BadgeDatas.size(), 2u) << c.newest;
        const auto& last = DC().BadgeDatas[1];
        ASSERT_EQ(last.badges.size(), 2u) << "cut at the limit";
        EXPECT_EQ(last.upperLevel, 1900);
        EXPECT_TRUE(last.badges[0].isUnlock) << c.newest;
        EXPECT_EQ(last.badges[1].isUnlock, c.lastWon) << c.newest;
        EXPECT_EQ(DC().CurrentBgSetId, c.currentBgSetId) << c.newest;
        EXPECT_EQ(DC().BadgeTargetIndex, 1);
    }
}

}  // namespace
