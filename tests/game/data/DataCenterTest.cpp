/*
 * Exercises the data center as the one place that changes and reports the player's state: coins,
 * bonus score, classic and daily levels, travel points, backgrounds and badges. Most tests change
 * a record through it, or move the clock, then compare the stored records with the returned
 * values, events and reports. Level ends follow a fixed order, first passing the level and then
 * settling it, since the settlement reads the progress already made. Work that runs as a task or
 * on a new day needs frames or a timer update before its results are there.
 */
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/GameDataTest.h"
#include "game/data/config/GameConfig.h"
#include "game/data/levels/LevelDataManager.h"
#include "game/data/levels/LevelFileCodec.h"
#include "game/data/records/ActivitySaveData.h"
#include "game/data/records/ClassicLevelData.h"
#include "game/data/records/DailyChallengeData.h"
#include "game/data/records/DailyChallengeLevelData.h"
#include "game/data/records/UserData.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;

struct SentEvent {
    std::string name;
    BiParams params;
};

// Starts a run on the shipped assets and records the reports sent afterwards, so that tests can
// check both that a report was sent and that none was.
class DataCenterTest : public qmtest::GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        LoadCatalogue();
        UseShippedAssets();
        StartRun();
        // Subscribed after StartRun, so what that call itself reports stays out of the list. The
        // closure writes into this fixture.
        BiReport::Instance().OnEvent.Add(
            [this](const std::string& name, const BiParams& params) { sent.push_back({name, params}); });
    }
    DataCenter& DC() { return DataCenter::Instance(); }
    std::vector<SentEvent> sent;
};

TEST_F(DataCenterTest, ASpendBeyondTheBalanceChangesNothing) {
    auto& dc = DC();
    // A run starts with 200 coins, so this leaves 9. The empty reason and the false flag keep the
    // preparation from sending a report or an event.
    ASSERT_TRUE(dc.AddCoin(-191, "", false));
    int events = 0;
    dc.OnCoinChangeEvent.Add([&](int, int) { ++events; });
    sent.clear();
    EXPECT_FALSE(dc.AddCoin(-10, "hint", true));
    // A change of zero is refused like an unaffordable one, so it cannot produce an event or a
    // report either.
    EXPECT_FALSE(dc.AddCoin(0, "hint", true));
    EXPECT_EQ(dc.Coin(), 9);
    // The consumed count adds up spends with their negative sign; the refused spend of 10 is not
    // in it.
    EXPECT_EQ(dc.UserData().ConsumedCoinCount, -191);
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(sent.empty());
    // The check includes the exact balance: 9 coins pay for 9.
    EXPECT_TRUE(dc.HasEnoughCoin(9));
    EXPECT_FALSE(dc.HasEnoughCoin(10));
}

TEST_F(DataCenterTest, CoinChangesReportOnlyWithAReasonAndNotifyOnlyWhenAsked) {
    auto& dc = DC();
    std::vector<std::pair<int, int>> changes;
    dc.OnCoinChangeEvent.Add([&](int now, int old) { changes.emplace_back(now, old); });

    EXPECT_TRUE(dc.AddCoin(30, "", true));
    EXPECT_TRUE(sent.empty());
    // Reason and flag work independently: the gain of 30 notified without a report, and this spend
    // reports without notifying. The balance goes 200, 230, 210.
    EXPECT_TRUE(dc.AddCoin(-20, "hint_buy", false));
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{230, 200}}));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, "coin_change");
    EXPECT_EQ(sent[0].params, (BiParams{{"scene", std::string("hint_buy")}, {"num", std::int64_t{-20}}}));
    // The gain of 30 does not offset the count, which holds the spend alone.
    EXPECT_EQ(dc.UserData().ConsumedCoinCount, -20);
    EXPECT_EQ(dc.Coin(), 210);

    std::vector<std::pair<int, int>> scores;
    dc.OnBonusScoreChangeEvent.Add([&](int now, int old) { scores.emplace_back(now, old); });
    EXPECT_TRUE(dc.AddBonusScore(3, 0, true));
    // From a score of 3, taking 4 would go below zero, so it is refused without an event. Score
    // changes send no report, which the count of 1 below confirms.
    EXPECT_FALSE(dc.AddBonusScore(-4, 0, true));
    EXPECT_EQ(scores, (std::vector<std::pair<int, int>>{{3, 0}}));
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(DataCenterTest, NewAndNewestLevels) {
    auto& dc = DC();
    EXPECT_EQ(dc.GetNewestClassicLevelID(), 1);
    EXPECT_TRUE(dc.IsNewClassicLevel(1));
    // The value 2 is cast to a mode that has no levels here: it is never new, and its newest level
    // is -1.
    EXPECT_FALSE(dc.IsNewLevel(1, static_cast<LevelMode>(2)));
    EXPECT_EQ(dc.GetNewestLevelID(static_cast<LevelMode>(2)), -1);
    EXPECT_EQ(dc.GetNewestLevelID(LevelMode::DailyChallenge), 1);

    dc.PassClassicLevel(5);
    EXPECT_EQ(dc.UserData().NewClassicLevelID, 6);
    EXPECT_TRUE(dc.IsNewClassicLevel(6));
    EXPECT_FALSE(dc.IsNewClassicLevel(5));
    EXPECT_EQ(dc.GetNewestClassicLevelID(), 6);

    // Progress moves forward only: passing 5 again, or the earlier 3, leaves 5 as the highest
    // passed and 6 as the new level.
    dc.PassClassicLevel(5);
    dc.PassClassicLevel(3);
    EXPECT_EQ(dc.UserData().PassedClassicLevelID, 5);
    EXPECT_EQ(dc.UserData().NewClassicLevelID, 6);
}

TEST_F(DataCenterTest, PlayingALevelKeepsItsRecordForResume) {
    auto& dc = DC();
    dc.PassClassicLevel(5);
    dc.PlayClassicLevel(6, std::string("map6"), std::nullopt);
    // Starting the level uses up its new mark, and -1 stands for no new level.
    EXPECT_EQ(dc.UserData().NewClassicLevelID, -1);
    EXPECT_EQ(dc.ClassicLevelData().LevelID, 6);
    EXPECT_TRUE(dc.IsLevelDataValid(6, LevelMode::Classic));
    // A marker value: it shows below whether the record was kept or started afresh.
    dc.ClassicLevelData().TotalSwipeTimes = 4;

    // Playing the same level again keeps the counters but takes over the map that was passed in,
    // so both have to be checked.
    dc.PlayLevel(6, LevelMode::Classic, std::string("map6b"), std::string("font"));
    EXPECT_EQ(dc.ClassicLevelData().TotalSwipeTimes, 4);  // resumed, not reset
    EXPECT_EQ(dc.ClassicLevelData().WordMap, std::optional<std::string>("map6b"));

    // A record can be resumed while its level is the newest. Passing 6 makes 7 the newest, so the
    // old record is no longer valid and playing 7 starts from zero.
    dc.PassClassicLevel(6);
    EXPECT_FALSE(dc.IsClassicLevelDataValid(6));  // no longer the newest level
    dc.PlayClassicLevel(7, std::nullopt, std::nullopt);
    EXPECT_EQ(dc.ClassicLevelData().TotalSwipeTimes, 0);

    EXPECT_FALSE(dc.IsDailyChallengeLevelDataValid(1));
    dc.PlayDailyChallengeLevel(1, std::string("quote"), std::nullopt);
    EXPECT_FALSE(dc.DailyChallengeData().IsNewLevel);
    EXPECT_TRUE(dc.IsLevelDataValid(1, LevelMode::DailyChallenge));
}

// The gauge turns points since the last target into a part of a full circle. The first point gives
// 15 degrees, and the others share 330 degrees in steps of 330 / (gap - 2). With a gap of 20, a
// total of 30 gives 9 * 18.33 + 15 = 180 degrees, or 0.5. A total equal to the last target, or
// past the next one, reads 0.
TEST_F(DataCenterTest, TravelGauge) {
    auto& user = DC().UserData();
    user.SetLastTravel(20);
    user.SetTargetTravel(40);
    struct Case {
        int total;
        float value;
    } cases[] = {{20, 0}, {21, 15.0f / 360}, {30, (330.0f / 18 * 9 + 15) / 360}, {39, 345.0f / 360}, {40, 330.0f / 18 * 19 / 360 + 15.0f / 360}, {41, 0}};
    for (const auto& c : cases) {
        user.SetTotalTravel(c.total);
        EXPECT_FLOAT_EQ(DC().GetTravelPlanValue(), c.value) << c.total;
    }
    // The gap is 2 here, which would make the step's divisor, gap - 2, zero.
    user.SetTargetTravel(22);  // a gap below 3 has no gauge
    user.SetTotalTravel(21);
    EXPECT_EQ(DC().GetTravelPlanValue(), 0);
}

TEST_F(DataCenterTest, BackgroundsWrapAroundTheTable) {
    // Twelve sets, so IDs wrap by 12: 13 becomes 1 and -11 also becomes 1, while 12 stays 12
    // instead of turning into 0. An argument of 0 gives the second background.
    LoadBgSets({1, 5, 9, 13, 17, 21, 25, 29, 33, 37, 41, 45});
    EXPECT_EQ(DC().GetBgPath(0), "bg_2");
    EXPECT_EQ(DC().GetBgPath(2), "bg_2");
    EXPECT_EQ(DC().GetBgPath(13), "bg_1");
    EXPECT_EQ(DC().GetBgPath(12), "bg_12");
    EXPECT_EQ(DC().GetBgPath(-11), "bg_1");
}

TEST_F(DataCenterTest, AMissingBackgroundFallsBackToTheFirst) {
    // The IDs have a gap: 2 is within the number of rows, but no row carries it, so the lookup
    // falls back to the first row and logs that. The table text starts with a row of names and a
    // row of types.
    GameFramework::Config::ConfigTables::Instance().LoadBgSet(
        "BgID,levelID,BgName\nint,int,string\n1,1,first\n5,20,fifth\n");
    qmtest::LogCapture log;
    EXPECT_EQ(DC().GetBgPath(2), "first");
    EXPECT_TRUE(log.Contains("背景图加载失败,返回了默认的背景图‘first’。 level= 2"));
    GameFramework::Config::ConfigTables::Instance().LoadBgSet("BgID,levelID,BgName\nint,int,string\n");
    EXPECT_EQ(DC().GetBgPath(2), "");  // an empty table is an error, not a crash
}

TEST_F(DataCenterTest, DailyRefresh) {
    auto& dc = DC();
    auto& daily = dc.DailyChallengeData();
    clock->Set(DateTime(2026, 3, 5, 20, 0, 0, DateTimeKind::Local));
    dc.PlayDailyChallengeLevel(1, std::string("q"), std::nullopt);
    daily.SetCompletedNumberToday(1);
    dc.DailyLevelSettle();
    EXPECT_TRUE(daily.CompletedToday);
    EXPECT_TRUE(daily.QuoteRedDot);
    // The refresh is due at the next local midnight, not 24 hours after the completion at 20:00.
    EXPECT_EQ(daily.RefreshTimestamp, GlobalTimer::GetTimestamp(DateTime(2026, 3, 6, 0, 0, 0, DateTimeKind::Local)));
    ASSERT_EQ(daily.CompletedTimestamps.size(), 1u);
    ASSERT_EQ(dc.QuoteDatas.size(), 1u);
    EXPECT_EQ(dc.QuoteDatas.front().date, "March 5th, 2026");
    EXPECT_EQ(dc.QuoteDatas.front().author,
              "--" + LevelDataManager::LoadWordMapConfig(1, LevelMode::DailyChallenge).Title);
    EXPECT_EQ(dc.DailyCurrentCount, 1);

    // Syncing before the refresh time must change nothing, so it can be repeated within a day.
    dc.SyncDailyData();  // still today
    EXPECT_EQ(daily.DailyLevel, 1);
    EXPECT_TRUE(daily.CompletedToday);
    EXPECT_EQ(daily.CompletedNumberToday, 1);

    // One second past the refresh time, the completed day moves on to level 2, clears the day's
    // counters and drops the saved level record, whose ID becomes -1.
    clock->Set(DateTime(2026, 3, 6, 0, 0, 1, DateTimeKind::Local));
    dc.SyncDailyData();
    EXPECT_EQ(daily.DailyLevel, 2);
    EXPECT_TRUE(daily.IsNewLevel);
    EXPECT_FALSE(daily.CompletedToday);
    EXPECT_EQ(daily.CompletedNumberToday, 0);
    EXPECT_EQ(dc.DailyChallengeLevelData().LevelID, -1);

    // A day not completed only clears its counters.
    daily.SetCompletedNumberToday(2);
    clock->Set(DateTime(2026, 3, 8, 9, 0, 0, DateTimeKind::Local));
    // Level 2 was never completed, so it is offered again, even after more than one day; the
    // counter of 2 still goes back to 0.
    dc.SyncDailyData();
    EXPECT_EQ(daily.DailyLevel, 2);
    EXPECT_EQ(daily.CompletedNumberToday, 0);
}

// There are 62 daily levels, numbered from 1. Numbers above that wrap: 65 is 3, and 124, twice 62,
// is 62 where a plain remainder would give 0.
TEST_F(DataCenterTest, TheDailyLevelWrapsAfterTheLast) {
    auto& daily = DC().DailyChallengeData();
    daily.SetDailyLevel(62);
    EXPECT_EQ(daily.DailyLevel, 62);
    daily.SetDailyLevel(65);
    EXPECT_EQ(daily.DailyLevel, 3);
    daily.SetDailyLevel(124);
    EXPECT_EQ(daily.DailyLevel, 62);  // never level 0
    // Puts the last level in place as done with a refresh time long past, so the sync advances to
    // 63, which wraps to 1.
    daily.Refresh(62, true, false, 1);
    DC().SyncDailyData();
    EXPECT_EQ(daily.DailyLevel, 1);
}

TEST_F(DataCenterTest, CollectingAQuoteReportsItWithTheShortDate) {
    DC().PassLevel(7, LevelMode::DailyChallenge);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, "quote_collect");
    // The date comes from the test clock and is written as month, day and year without leading
    // zeros, unlike the long form shown in the quote list.
    EXPECT_EQ(sent[0].params, (BiParams{{"quote_id", std::int64_t{7}}, {"date", std::string("3/5/2026")}}));
}

TEST_F(DataCenterTest, ClassicSettlementMovesTheTravelGaugeAndTheBadge) {
    LoadBgSets({1, 5, 9, 13});
    auto& dc = DC();
    dc.CurrentBgSetId = 2;  // levels 5 to 8
    PassTo(7);              // newest level 8
    Gridquest::LevelDataStructure::WordMap map;
    // The settlement adds one travel point per answer word, so five words take the total from 16
    // to 21.
    map.AnswerWords = {"A", "B", "C", "D", "E"};
    dc.UserData().SetTotalTravel(16);

    auto [span, progressed] = dc.MainLevelSettle(map);
    // The place runs from 5 up to the next start at 9, a span of 4; levels 5, 6 and 7 are passed,
    // hence 3.
    EXPECT_EQ(span, 4);
    EXPECT_EQ(progressed, 3);
    EXPECT_FALSE(dc.UserData().NewBadge);
    EXPECT_EQ(dc.UserData().TotalTravel, 21);
    // The total of 21 has passed the target of 20, so 20 becomes the last target and 50 the next.
    EXPECT_EQ(dc.UserData().LastTravel, 20);
    EXPECT_EQ(dc.UserData().TargetTravel, 50);
    EXPECT_TRUE(dc.ActivitySaveData().IsDailyTaskUnlock);

    PassTo(8);  // newest level 9: the next place is reached
    // Assigns to the variables bound above. Level 8 completes the place, 4 of 4, and that is what
    // raises the new badge mark.
    std::tie(span, progressed) = dc.MainLevelSettle(map);
    EXPECT_EQ(progressed, 4);
    EXPECT_TRUE(dc.UserData().NewBadge);

    PassTo(20);  // in the last set: the next begins after the badge cap
    std::tie(span, progressed) = dc.MainLevelSettle(map);
    EXPECT_EQ(dc.CurrentBgSetId, 4);
    // No row follows the last set, so its end comes from the badge cap: 1901 - 13 = 1888.
    EXPECT_EQ(span, 1901 - 13);
}

// Which level completes which place, over the shipped table: the settlement
// counts each level for the place it is played in, whether or not the badge
// calculation of a completed place ran since (a level end left before its
// badge panel skips it), so no place shows more than it needs and no level
// counts for two.
TEST_F(DataCenterTest, EachLevelCountsOnceForThePlaceItIsPlayedIn) {
    std::ifstream csv(std::string(QM_SOURCE_DIR) + "/assets/Config/BgSet.csv");
    ASSERT_TRUE(csv);
    GameFramework::Config::ConfigTables::Instance().LoadBgSet(
        std::string(std::istreambuf_iterator<char>(csv), std::istreambuf_iterator<char>()));
    const auto& rows = GameFramework::Config::ConfigTables::Instance().BgSetTable();
    // Five places are completed below, and the span of the fifth is measured to the start of the
    // sixth row.
    ASSERT_GE(rows.size(), 6u);
    // The place of each level and its last level, from the table itself.
    auto placeOf = [&](int level) {
        // Finds the last row that starts at or before the level, relying on rows sorted by start
        // level. For example, level 9 stays in the row starting at 5, since the next starts at 10.
        std::size_t i = 0;
        while (i + 1 < rows.size() && rows[i + 1].levelID <= level) ++i;
        return i;
    };
    for (const bool badgePanelRuns : {true, false}) {
        SCOPED_TRACE(badgePanelRuns ? "every badge panel collected" : "no badge calculation after start");
        // Each pass begins a new run, so progress made in the first pass does not count in the
        // second.
        auto& dc = StartRun();
        dc.CalculateBadgeData();
        std::vector<int> completing;
        for (int level = 1; level <= 30; ++level) {
            SCOPED_TRACE(level);
            dc.PassClassicLevel(level);
            // Passing comes first, so the level just played is included. An empty map is enough,
            // as the place is derived from the level and not from the words.
            const auto [span, progressed] = dc.MainLevelSettle({});
            const auto& row = rows[placeOf(level)];
            EXPECT_EQ(dc.CurrentBgSetId, row.BgID);
            EXPECT_EQ(span, rows[placeOf(level) + 1].levelID - row.levelID);
            // The settle screen's "{start + 1}/{count}" after this level.
            EXPECT_EQ(progressed, level - row.levelID + 1);
            EXPECT_LE(progressed, span);
            if (progressed >= span) completing.push_back(level);
            // Stands in for the badge panel, which recalculates after a completed place. The
            // second pass skips it and must still produce the same numbers.
            if (badgePanelRuns && progressed >= span) dc.CalculateBadgeData();
        }
        std::vector<int> lastLevels;
        for (std::size_t i = 1; i < rows.size() && rows[i].levelID - 1 <= 30; ++i) lastLevels.push_back(rows[i].levelID - 1);
        EXPECT_EQ(completing, lastLevels);
        EXPECT_EQ(completing, (std::vector<int>{4, 9, 15, 22, 30})) << "the shipped places: 1-4, 5-9, 10-15, 16-22, 23-30";
        // Run once more for both passes, because in the second the badge list has not been rebuilt
        // since the start.
        dc.CalculateBadgeData();
        ASSERT_FALSE(dc.BadgeDatas.empty());
        int won = 0;
        for (const auto& country : dc.BadgeDatas) {
            for (const auto& badge : country.badges) won += badge.isUnlock ? 1 : 0;
        }
        EXPECT_EQ(won, 5) << "five places completed by level 30";
    }
}

// Level 3 is too early for daily tasks, whereas the settlement test above finds them unlocked
// after level 7.
TEST_F(DataCenterTest, EarlyLevelsLeaveDailyTasksLocked) {
    LoadBgSets({1, 5});
    DC().CurrentBgSetId = 1;
    PassTo(3);
    DC().MainLevelSettle({});
    EXPECT_FALSE(DC().ActivitySaveData().IsDailyTaskUnlock);
}

TEST_F(DataCenterTest, CreateDatasBuildsTheCollectionsAFrameApart) {
    UseShippedAssets();
    LoadBgSets({1, 5, 9, 13, 17});
    PassTo(10);
    auto& daily = DC().DailyChallengeData();
    daily.AddCompletedTimestamps(GlobalTimer::GetTimestamp(DateTime(2026, 3, 4, 9, 0, 0, DateTimeKind::Local)));
    auto task = DC().CreateDatas();
    // The work is spread over frames, so the collections cannot be relied on right after the call.
    EXPECT_FALSE(task.IsCompleted());
    Frames(4);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(DC().QuoteDatas.size(), 1u);
    // The completion was yesterday by the test clock, March 4 against March 5, so the run still
    // counts 1.
    EXPECT_EQ(DC().DailyCurrentCount, 1);
    EXPECT_EQ(DC().CurrentBgSetId, 3);
    EXPECT_EQ(DC().CurrentWinningStreakDate.second, DateTime::MinValue());
}

TEST_F(DataCenterTest, CreateDatasLogsAFailureAndStillCompletes) {
    GameFramework::Config::ConfigTables::Instance().Deinit();  // no level tables at all
    qmtest::LogCapture log;
    auto task = DC().CreateDatas();
    Frames(4);
    // The task ends as successful even so: a caller waiting for it goes on, and the failure shows
    // in the log alone.
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_GE(log.Count(engine::LogType::Exception) + log.Count(engine::LogType::Error), 1);
}

TEST_F(DataCenterTest, ANewDayRefreshesTheDailyDataAndTheStreak) {
    clock->Set(DateTime(2026, 3, 5, 23, 59, 59, DateTimeKind::Local));
    // The clock is set before the run starts and before the timer's Init, so both see March 5 as
    // today and the coming midnight as the next day.
    auto& dc = StartRun();
    dc.DailyChallengeData().Refresh(4, true, false, 1);
    dc.DailyChallengeData().SetRefreshTime(GlobalTimer::GetTimestamp(GlobalTimer::GetTomorrowTime()));
    dc.SetWinningToday();
    auto& timer = GlobalTimer::Instance();
    timer.Init();
    clock->Advance(engine::TimeSpan::FromSeconds(1));
    // No method of the data center is called here: the timer's update at midnight is what makes it
    // refresh the daily level and the streak.
    timer.Update();
    EXPECT_EQ(dc.DailyChallengeData().DailyLevel, 5);
    EXPECT_FALSE(dc.IsWinningToday);
    EXPECT_EQ(dc.WinningStreakCount(), 1);  // yesterday's win still counts
}

TEST_F(DataCenterTest, RedressingTravelPointsWalksTheTargets) {
    UseShippedAssets();
    PassTo(10);  // levels 1 to 10 counted
    int expected = 0;
    for (int id = 1; id <= 10; ++id) {
        // One point per answer word, the same measure as in the settlement, summed over the ten
        // passed levels.
        expected += static_cast<int>(LevelDataManager::LoadWordMapConfig(id, LevelMode::Classic).AnswerWords.size());
    }
    auto task = DC().RedressTravelPointsForLevel();
    Frames(6);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    auto& user = DC().UserData();
    EXPECT_EQ(user.TotalTravel, expected);
    EXPECT_LE(user.LastTravel, expected);
    // Strictly greater: a total that lands exactly on a target has to move on to the following
    // one.
    EXPECT_GT(user.TargetTravel, expected);
    // The first target is 20; later ones add a step that depends on the last target reached, as
    // from 20 to 50 in the settlement test.
    EXPECT_EQ(user.TargetTravel, user.LastTravel == 0 ? 20 : user.LastTravel + GameConfig::GetNextTargetTravelAdd(user.LastTravel));
}

TEST_F(DataCenterTest, AResumableLevelIsReadFromItsSavedRecord) {
    auto& dc = DC();
    PassTo(2);  // newest 3
    auto map = LevelDataManager::LoadWordMapConfig(3, LevelMode::Classic);
    // The title differs from the one in the level file, so it tells which of the two sources a map
    // was read from.
    map.Title = "changed in play";
    dc.PlayClassicLevel(3, LevelFileCodec::EncodeSavedMap(map), std::string("classic_003,40,1,2,3"));
    dc.ClassicLevelData().SetVersion(std::string("1.2.3"));

    EXPECT_EQ(LevelDataManager::LoadRealWordMapConfig(3, LevelMode::Classic).Title, "changed in play");
    EXPECT_EQ(LevelDataManager::LoadSavedVersion(3, LevelMode::Classic), (std::vector<std::uint32_t>{1, 2, 3}));
    auto font = LevelDataManager::GetSavedCustomFontConfig(3, LevelMode::Classic);
    ASSERT_TRUE(font.has_value());
    EXPECT_EQ(font->FontSize, 40);

    // Another level, or a saved map that does not decode, reads the level file.
    EXPECT_FALSE(LevelDataManager::LoadSavedMapConfig(4, LevelMode::Classic).has_value());
    // Replaces the saved map with text that cannot be decoded and removes the font. Loading then
    // falls back to the level file rather than failing.
    dc.ClassicLevelData().SetWordMap(std::string("not a map"), std::nullopt);
    EXPECT_NE(LevelDataManager::LoadRealWordMapConfig(3, LevelMode::Classic).Title, "changed in play");
    EXPECT_FALSE(LevelDataManager::GetSavedCustomFontConfig(3, LevelMode::Classic).has_value());
}

}  // namespace
