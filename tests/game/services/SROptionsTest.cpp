/*
 * Exercises the debug options in SROptions, both through their setters and through the panel rows
 * that OptionsRegistry writes as text, and checks the player records, toasts and alerts that
 * result. The first fixture starts a fresh options instance on top of LevelFixture; the second
 * also replaces the app with FakeLevelHost, so that jumps, passes and flights are counted instead
 * of performed. Records, toasts, alerts and activities are shared singletons, which is why tests
 * reset alerts before counting them and TearDown drains the toasts. Toasts appear over later
 * steps, so their text is read through ToastOf.
 */
#include <functional>
#include <limits>
#include <set>
#include <tuple>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/environment/AppRuntime.h"
#include "debugbox/DebugBoxToolKit.h"
#include "debugbox/OptionsRegistry.h"
#include "engine/core/AppInfo.h"
#include "engine/core/DateTime.h"
#include "engine/core/WallClock.h"
#include "engine/ui/Text.h"
#include "game/LevelFixture.h"
#include "support/FixedClock.h"
#include "game/data/config/ConfigTables.h"
#include "game/data/config/LocalizationManager.h"
#include "game/features/ActivityManager.h"
#include "game/features/wordbrain/WordBrainSettleIconCtrl.h"
#include "game/screens/UISettleView.h"
#include "game/services/AdManager.h"
#include "platform/DeviceLocale.h"
#include "game/data/config/GameConfig.h"
#include "game/data/records/ActivitySaveData.h"
#include "game/data/records/UserData.h"
#include "game/common/Wired.h"
#include "game/data/levels/LevelDataManager.h"
#include "game/data/records/DailyChallengeData.h"
#include "game/data/records/DailyChallengeLevelData.h"
#include "game/root/GameWiring.h"
#include "game/services/IDebugLevelHost.h"
#include "game/services/SROptions.h"
#include "game/ui/shell/ToastManager.h"
#include "game/ui/shell/UIToast.h"

namespace {

// The options over the player's records, written as the panel writes them.
class SROptionsTest : public qmtest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // OnStartup keeps an instance that already exists, so the old one is shut down first;
        // otherwise values such as the chosen level numbers would carry over between tests.
        SROptions::Shutdown();
        SROptions::OnStartup();
        options_ = SROptions::Current();
    }
    void TearDown() override {
        // Gives queued toasts up to 600 steps to finish before the manager is torn down. The bound
        // keeps a toast that never ends from hanging the run.
        for (int i = 0; i < 60 * 10 && ToastManager::Instance().IsHasToast(); ++i) Step();
        Frames(2);
        ToastManager::Instance().Deinit();
        ActivityManager::Instance().Deinit();
        Pryglass::DebugBoxToolKit::Reset();
        SROptions::Shutdown();
        LevelFixture::TearDown();
    }
    // The text of the last toast shown once a write's toasts (and any still
    // queued before them) have come and gone.
    std::string ToastOf(const std::function<void()>& write) {
        write();
        std::string text;
        // Runs for more than 60 steps even if nothing is visible, so a toast that needs a while to
        // appear is not missed. After that it stops at the first step with no toast shown or
        // queued, or after 1200 steps. The result is empty if no toast came up.
        for (int i = 0; i < 60 * 20; ++i) {
            Step();
            bool shown = false;
            if (auto* root = ToastManager::Instance().Root()) {
                for (auto* toast : root->GetComponentsInChildren<UIToast>()) {
                    text = toast->TipText->GetText();
                    shown = true;
                }
            }
            if (!shown && !ToastManager::Instance().IsHasToast() && i > 60) break;
        }
        return text;
    }
    static UserData& User() { return DataCenter::Instance().UserData(); }
    static ActivitySaveData& Activity() { return DataCenter::Instance().ActivitySaveData(); }
    // The panel's row of that name.
    static Pryglass::OptionDefinition Row(const std::string& category, const std::string& name) {
        // The rows are built anew for this call and the match is returned by value, so it stays
        // usable after the list is gone. A wrong category fails the test but still returns the
        // row; an unknown name fails it and returns an empty definition.
        for (auto& row : SROptions::Current()->GetOptions()) {
            if (row.displayName == name) {
                EXPECT_EQ(row.category, category) << name;
                return row;
            }
        }
        ADD_FAILURE() << "no row " << name;
        return {};
    }
    static void Write(const std::string& category, const std::string& name, const std::string& text) {
        // Expects the text to be accepted. Tests of refused text call the registry themselves.
        EXPECT_TRUE(Pryglass::OptionsRegistry::Write(Row(category, name), text)) << name << " " << text;
    }
    static void Tap(const std::string& category, const std::string& name) {
        auto row = Row(category, name);
        // A failed ASSERT leaves this helper only, not the calling test; it keeps invoke from
        // being called on a row that is no button.
        ASSERT_EQ(row.kind, Pryglass::OptionKind::Button) << name;
        row.invoke();
    }

    // Borrowed from SROptions::Current(); OnStartup and Shutdown govern its lifetime.
    SROptions* options_ = nullptr;
};

// Each record option written through its row, as the panel writes it.
TEST_F(SROptionsTest, RowsWriteTheRecordsAndReadBackWhatWasStored) {
    // A known total of 41 makes the last row predictable: writing 0 there stores 42.
    User().SetTotalWordsSum(41);
    // record reads the stored value, stored computes the expected one from the value before the
    // write, and reads is the text the row shows afterwards. The last two can differ: after adding
    // 200 coins the coin row still shows its step, 100.
    struct Case {
        std::string category, name, text;
        std::function<long long()> record;
        std::function<long long(long long before)> stored;
        std::string reads;
        std::string toast;  // checked when set
    };
    auto same = [](long long v) { return [v](long long) { return v; }; };
    // The rows run in order on the same records, so earlier writes are visible to later ones. The
    // second box row folds two fields into one number: three boxes cost 18 keys, so total keys
    // plus 1000 times the spent keys is 18 + 18000 = 18018.
    const std::vector<Case> cases = {
        {"游戏", "增加金币", "200", [] { return DataCenter::Instance().Coin(); }, [](long long b) { return b + 200; }, "100", ""},
        {"游戏", "增加金币", "0", [] { return DataCenter::Instance().Coin(); }, [](long long b) { return b; }, "100", ""},
        {"旅行宝箱", "当前获取钥匙数", "1000", [] { return User().TotalTravelKeys; }, same(858), "858", "已设置当前累计钥匙： 858"},
        {"旅行宝箱", "当前获取钥匙数", "-5", [] { return User().TotalTravelKeys; }, same(0), "0", ""},
        {"旅行宝箱", "当前开启宝箱数", "3", [] { return User().TotalTravelBoxExpend; }, same(3), "3", ""},
        {"旅行宝箱", "当前开启宝箱数", "3", [] { return User().TotalTravelKeys + 1000LL * User().TotalTravelKeysExpend; }, same(18 + 18000), "3", ""},
        {"WordBrain", "上次进度积分", "200", [] { return Activity().WordBrainAddedWords; }, same(125), "125", ""},
        {"WordBrain", "上次面板进度积分", "-1", [] { return Activity().WordBrainLastScoreRecord; }, same(0), "0", ""},
        {"WordBrain", "当前解锁奖励数", "11", [] { return Activity().WordBrainRewardLevel; }, same(10), "10", ""},
        {"WordBrain", "当前累积积分", "126", [] { return Activity().WordBrainTotalWords; }, same(125), "125", ""},
        {"统计", "累计所有单词数", "0", [] { return User().TotalWordsSum; }, same(42), "42", "已将‘累计所有单词数’设置为0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + " " + c.text);
        const long long before = c.record();
        // Waiting for a toast takes at least a second's worth of steps, so rows without an
        // expected text are written directly.
        if (c.toast.empty()) {
            Write(c.category, c.name, c.text);
        } else {
            EXPECT_EQ(ToastOf([&] { Write(c.category, c.name, c.text); }), c.toast);
        }
        EXPECT_EQ(c.record(), c.stored(before));
        EXPECT_EQ(Row(c.category, c.name).read(), c.reads);
    }
    EXPECT_TRUE(Pryglass::DebugBoxToolKit::Alerts().empty());
    // No row carries a number range. Limits are applied after the text is accepted, which is why
    // "1000" keys is a valid write that stores 858 and raises no alert.
    for (const auto& row : options_->GetOptions()) EXPECT_FALSE(row.numberRange) << row.displayName;
}

TEST_F(SROptionsTest, BadTextIsOneAlertNamingTheOptionAndChangesNothing) {
    StartServices();
    User().SetTotalWordsSum(7);
    // make_tuple copies the values, the streak map included, so the snapshot does not follow later
    // changes to the records.
    auto records = [] {
        return std::make_tuple(User().TotalWordsSum, User().WinningStreakRecords,
                               ABTestManager::Instance().GetExperimentGroup("word_brain_list"));
    };
    const auto before = records();
    // The texts fail for different reasons: "abc" is no number, -1 and 70000 lie outside the 0 to
    // 65535 of an unsigned 16-bit option, Z is no group of the experiment, and the last two rows
    // cannot be written at all.
    for (const auto& [category, name, text] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {"统计", "累计所有单词数", "abc"},
             {"连胜", "设置当前连胜天数", "-1"},
             {"连胜", "设置当前连胜天数", "70000"},
             {"AB测试", "实验23：Word Brain", "Z"},
             {"游戏", "当前国家", "CN"},
             {"游戏", "当前隐私协议版本", "2"}}) {
        SCOPED_TRACE(name + " " + text);
        // Cleared for each case, so that exactly one alert can be expected from this write alone.
        Pryglass::DebugBoxToolKit::Reset();
        const auto row = Row(category, name);
        const std::string shown = row.read();
        EXPECT_FALSE(Pryglass::OptionsRegistry::Write(row, text));
        ASSERT_EQ(Pryglass::DebugBoxToolKit::Alerts().size(), 1u);
        EXPECT_NE(Pryglass::DebugBoxToolKit::Alerts()[0].message.find(name), std::string::npos);
        EXPECT_EQ(Row(category, name).read(), shown);
        EXPECT_TRUE(records() == before);
    }
}

TEST_F(SROptionsTest, ReadOnlyRowsShowTheCountryAndThePrivacyVersion) {
    platform::DeviceLocale::SetCountryOverride("IN");
    // The country is cached, so without this reset the new override would not show.
    LocalizationManager::ResetCache();
    EXPECT_EQ(Row("游戏", "当前国家").read(), "IN");
    platform::DeviceLocale::SetCountryOverride("US");
    LocalizationManager::ResetCache();
    EXPECT_EQ(Row("游戏", "当前国家").read(), "US");
    // No privacy service registered here.
    const auto pp = Row("游戏", "当前隐私协议版本");
    EXPECT_EQ(pp.kind, Pryglass::OptionKind::Float);
    EXPECT_EQ(pp.read(), "0");
    EXPECT_TRUE(pp.IsReadOnly());
}

TEST_F(SROptionsTest, GroupBWithoutWordBrainCreatesItAndInvalidateChangesNothing) {
    StartServices();
    auto& activities = ActivityManager::Instance();
    activities.Init();
    // Group A has no word-brain feature, which makes its later appearance attributable to the
    // write of B.
    ASSERT_EQ(activities.WordBrain(), nullptr);
    EXPECT_EQ(Row("AB测试", "实验23：Word Brain").read(), "A");

    Write("AB测试", "实验23：Word Brain", "B");
    EXPECT_EQ(Row("AB测试", "实验23：Word Brain").read(), "B");
    auto* brain = activities.WordBrain();
    EXPECT_NE(brain, nullptr) << "the word-brain feature is made at once";
    const auto switches = experiments_->RuntimeSwitches().size();

    // "Invalidate" is accepted as text, yet the group stays B, no further runtime switch is
    // recorded and the feature object is the same one as before.
    Write("AB测试", "实验23：Word Brain", "Invalidate");
    EXPECT_EQ(Row("AB测试", "实验23：Word Brain").read(), "B");
    EXPECT_EQ(experiments_->RuntimeSwitches().size(), switches);
    EXPECT_EQ(activities.WordBrain(), brain);

    Write("AB测试", "实验24：Reward Scene Delay", "B");
    EXPECT_TRUE(ABTestManager::Instance().IsRewordDelayTest());
    EXPECT_EQ(Row("AB测试", "实验24：Reward Scene Delay").read(), "B");
}

TEST_F(SROptionsTest, OnlyAPlaceOfTheTableBecomesTheBackground) {
    const auto& places = GameFramework::Config::ConfigTables::Instance().BgSetTable();
    ASSERT_GE(places.size(), 2u);
    const int place = places[1].BgID;
    std::vector<std::string> names;
    // The handler captures a local vector by reference, so it is removed at the end of the test,
    // while options_ lives on until TearDown.
    auto handle = options_->PropertyChanged.Add([&](SROptions*, const std::string& name) { names.push_back(name); });
    Write("其他", "切换背景", std::to_string(place));
    EXPECT_EQ(DataCenter::Instance().CurrentBgSetId, place);
    EXPECT_EQ(names, std::vector<std::string>{"BackgroundIndex"});

    // An id 1000 past the table's last entry is a well-formed number, so the refusal concerns the
    // place and not the text. The stored background stays, one alert names the option, and no
    // second change event is sent.
    const int missing = places.back().BgID + 1000;
    Pryglass::DebugBoxToolKit::Reset();
    Pryglass::OptionsRegistry::Write(Row("其他", "切换背景"), std::to_string(missing));
    EXPECT_EQ(DataCenter::Instance().CurrentBgSetId, place);
    ASSERT_EQ(Pryglass::DebugBoxToolKit::Alerts().size(), 1u);
    EXPECT_NE(Pryglass::DebugBoxToolKit::Alerts()[0].message.find("切换背景"), std::string::npos);
    EXPECT_EQ(Row("其他", "切换背景").read(), std::to_string(place));
    EXPECT_EQ(names.size(), 1u);
    options_->PropertyChanged.Remove(handle);
}

TEST_F(SROptionsTest, ReplayOnTheSettleScreenFliesTheWordBrainIconAgain) {
    StartServices({{"word_brain_list", Plinthar::ExperimentGroup::B}});
    StartAds();
    User().PassedClassicLevelID = 19;
    ActivityManager::Instance().Init();
    ASSERT_NE(ActivityManager::Instance().WordBrain(), nullptr);
    // Total and added words both start at 10. A replay sets the added words to the total less 3,
    // so 7 is the sign that it ran and an unchanged 10 the sign that it did not.
    Activity().SetWordBrainTotalWords(10);
    Activity().SetWordBrainAddedWords(10);
    const std::string replay = "一键播放飞帽子(特效专用，结算页专用)";
    Tap("WordBrain", replay);
    EXPECT_EQ(Activity().WordBrainAddedWords, 10) << "no settle window: nothing";

    auto settle = manager_->OpenWindow<UISettleView::UISettle>();
    settle->SetData(0.2f, 0.4f, 100, 140, 160, "Badges/badge_01.png", 3, 10);
    // The view and its word-brain object are not ready at once after opening; a few frames pass
    // before they are looked up.
    Frames(5);
    ASSERT_TRUE(settle->View() && settle->View()->WordBrainObj);
    auto* icon = settle->View()->WordBrainObj->GetComponentInChildren<WordBrainSettleIconCtrl>(true);
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->IsFlying());
    Tap("WordBrain", replay);
    EXPECT_EQ(Activity().WordBrainAddedWords, 7);
    EXPECT_TRUE(icon->IsFlying());
    manager_->CloseWindow<UISettleView::UISettle>();
    // Lets the closing window and the running flight go on for a while before the fixture is torn
    // down.
    Frames(60);
}

TEST_F(SROptionsTest, QuestionSwitchToastsOnlyOnceTheTableHasLoaded) {
    // Steps the game until the task completes, at most 600 times, since the load moves on only
    // while frames run. A task that is still pending then fails the checks that follow.
    auto run = [&](engine::Task<> task) {
        for (int i = 0; i < 600 && !task.IsCompleted(); ++i) Step();
        return task;
    };
    {
        // There is no table for experiment 9, group z. The task has to end as faulted with its
        // exception kept, and the log has to name the path that was tried.
        qmtest::LogCapture log;
        auto failed = run(options_->ChangeQuestionExp("9", "z"));
        EXPECT_TRUE(failed.IsFaulted());
        EXPECT_TRUE(failed.Exception());
        EXPECT_TRUE(log.Contains("question_test_9/z/MainLevelAndroid.csv"));
        Frames(5);
        EXPECT_FALSE(ToastManager::Instance().IsHasToast()) << "a failed switch toasts nothing";
    }
    for (const auto& [exp, group] : std::vector<std::pair<std::string, std::string>>{{"3", "b"}, {"3", "a"}}) {
        SCOPED_TRACE(group);
        engine::Task<> task;
        // The task is started inside the write, and ToastOf's own stepping carries it to its end,
        // so the toast and the completed state can both be checked afterwards.
        EXPECT_EQ(ToastOf([&] { task = options_->ChangeQuestionExp(exp, group); }), "切换成功");
        EXPECT_TRUE(task.IsCompletedSuccessfully());
    }
}

TEST_F(SROptionsTest, OneInstanceLivesFromStartUp) {
    ASSERT_NE(options_, nullptr);
    // A second start must keep the existing instance, because the fixture and the registered rows
    // still refer to it.
    SROptions::OnStartup();
    EXPECT_EQ(SROptions::Current(), options_);
    EXPECT_EQ(options_->_classicLevelID, 1);
    EXPECT_EQ(options_->_dailyLevelID, 1);
}

// The panel names each row's object after its member, so a script or a
// tester can find it: every row names one, and no two the same.
TEST_F(SROptionsTest, EveryRowNamesItsOwnMember) {
    std::set<std::string> members;
    for (const auto& row : options_->GetOptions()) {
        EXPECT_FALSE(row.member.empty()) << row.displayName;
        // insert reports false for a name already in the set, so a duplicate fails here with the
        // name in the message.
        EXPECT_TRUE(members.insert(row.member).second) << row.member;
    }
    EXPECT_EQ(members.count("GameSettle"), 1u);
    EXPECT_EQ(members.count("LevelChangeLevelMode"), 1u);
}

TEST_F(SROptionsTest, CoinsAndBonusAddWhatIsWrittenAndReadTheirStep) {
    const int coins = DataCenter::Instance().Coin();
    // The getter gives the panel's step and the setter adds its argument to the balance: writing
    // 200 adds 200, writing 0 adds nothing, and the getter says 100 before and after.
    EXPECT_EQ(options_->AddCoin(), 100);
    options_->SetAddCoin(200);
    EXPECT_EQ(DataCenter::Instance().Coin(), coins + 200);
    options_->SetAddCoin(0);
    EXPECT_EQ(DataCenter::Instance().Coin(), coins + 200);
    EXPECT_EQ(options_->AddCoin(), 100);
    const int bonus = User().BonusScore;
    EXPECT_EQ(options_->ChangeBonusScore(), 10);
    options_->SetChangeBonusScore(10);
    EXPECT_EQ(User().BonusScore, bonus + 10);
}

TEST_F(SROptionsTest, TravelKeysAndBoxesClampAndSync) {
    EXPECT_EQ(ToastOf([&] { options_->SetTotalKeys(1000); }), "已设置当前累计钥匙： 858");
    EXPECT_EQ(options_->TotalKeys(), 858);
    options_->SetTotalKeys(-5);
    EXPECT_EQ(options_->TotalKeys(), 0);

    // Derives the cost of the first three boxes from GameConfig. Setting the number of opened
    // boxes makes both the collected and the spent keys equal to that sum, so the player has 18 of
    // each and none left over.
    const int needed = GameConfig::GetNeededTravelKeyByTreasureBox(1) + GameConfig::GetNeededTravelKeyByTreasureBox(2) +
                       GameConfig::GetNeededTravelKeyByTreasureBox(3);
    EXPECT_EQ(needed, 18);
    EXPECT_EQ(ToastOf([&] { options_->SetTotalBoxs(3); }), "已设置当前打开宝箱数： 3，已同步当前钥匙数");
    EXPECT_EQ(options_->TotalBoxs(), 3);
    EXPECT_EQ(User().TotalTravelKeys, 18);
    EXPECT_EQ(User().TotalTravelKeysExpend, 18);
    // Box counts stop at 45, and zero boxes takes the collected keys back to zero as well.
    options_->SetTotalBoxs(99);
    EXPECT_EQ(options_->TotalBoxs(), 45);
    options_->SetTotalBoxs(0);
    EXPECT_EQ(User().TotalTravelKeys, 0);
}

TEST_F(SROptionsTest, WordBrainValuesClampToTheirRanges) {
    struct Case {
        std::function<void(int)> write;
        std::function<int()> read;
        int max;
    };
    // The braces in int{...} compile only if the field's type fits into int, so no stored value
    // can be changed by the reading itself.
    const std::vector<Case> cases = {
        {[&](int v) { options_->SetWordBrainLastScore(v); }, [] { return int{Activity().WordBrainAddedWords}; }, 125},
        {[&](int v) { options_->SetWordBrainLastPanelScore(v); }, [] { return int{Activity().WordBrainLastScoreRecord}; }, 125},
        {[&](int v) { options_->SetWordBrainScore(v); }, [] { return int{Activity().WordBrainTotalWords}; }, 125},
        {[&](int v) { options_->SetWordBrainRedwardLevel(v); }, [] { return int{Activity().WordBrainRewardLevel}; }, 10},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        // Covers a value in range, one past the maximum, a negative one and one too large for 16
        // bits. The limit has to be applied to the int: -3 cast to an unsigned 16-bit value first
        // would be 65533 and end at the maximum instead of 0.
        for (const auto& [written, stored] : std::vector<std::pair<int, int>>{{7, 7}, {cases[i].max + 1, cases[i].max}, {-3, 0}, {70000, cases[i].max}}) {
            cases[i].write(written);
            EXPECT_EQ(cases[i].read(), stored) << written;
        }
    }
    // The score option reads the same field that the third case left at its maximum.
    EXPECT_EQ(options_->WordBrainScore(), 125);

    Activity().SetWordBrainHasDoubleScore(12345);
    User().SetWordBrainItemCountdown(WordBrainRewardType::FanBuy, 99);
    options_->ClearDoubleTime();
    options_->ClearItemCD();
    EXPECT_EQ(Activity().WordBrainHasDoubleScore, 0);
    EXPECT_EQ(User().GetWordBrainItemCountdown(WordBrainRewardType::FanBuy), 0);
}

TEST_F(SROptionsTest, AWrittenZeroWordTotalAddsOne) {
    User().SetTotalWordsSum(41);
    // Zero is a special input that counts one word on top of the stored total, 41 to 42, although
    // the toast names 0. Other values, such as 7, are stored as written. The bonus words behave
    // alike: 5 becomes 6.
    EXPECT_EQ(ToastOf([&] { options_->SetTotalWords(0); }), "已将‘累计所有单词数’设置为0");
    EXPECT_EQ(options_->TotalWords(), 42u);
    options_->SetTotalWords(7);
    EXPECT_EQ(options_->TotalWords(), 7u);
    User().SetTotalBounsWordsSum(5);
    EXPECT_EQ(ToastOf([&] { options_->SetTotalBounsWords(0); }), "已将‘累计BounsWords单词数’设置为0");
    EXPECT_EQ(options_->TotalBounsWords(), 6u);
}

// On a fixed day: 31 December 2026, today not won.
TEST_F(SROptionsTest, StreakLengthsRewriteTheRunsAroundToday) {
    using engine::DateTime;
    // The clock must stay alive for the whole test, since the streak is counted back from the
    // current day.
    const qmtest::FixedClock clock(DateTime(2026, 12, 31, 12, 0, 0, engine::DateTimeKind::Local));
    auto day = [](int d) { return DateTime(2026, 12, d).Ticks(); };
    auto& data = DataCenter::Instance();
    auto& records = User().WinningStreakRecords;
    // The map goes from the first day of a run to its last. The latest run ended on the 28th, so
    // with neither the 30th nor today won the current streak is 0.
    records = {{day(20), day(27)}, {day(28), day(28)}};
    data.GetWinningStreakDate();
    ASSERT_EQ(options_->CurrentWinningStreakCount(), 0);

    // Today is not won, so five days end yesterday and cover the 26th to the 30th. The 26th falls
    // into the run from the 20th to the 27th, which is stretched to the 30th; the one-day run of
    // the 28th lies inside and goes. The streak is then 11 days, while the toast repeats the 5
    // that was asked for.
    const std::string toast = ToastOf([&] { options_->SetCurrentWinningStreakCount(5); });
    EXPECT_EQ(records, (std::map<std::int64_t, std::int64_t>{{day(20), day(30)}})) << "the older run is absorbed, the later one dropped";
    EXPECT_EQ(toast, "已将‘当前连胜天数’设置为5天，(不含今天)");
    EXPECT_EQ(options_->CurrentWinningStreakCount(), 11);

    // Winning today extends the run to the 31st, 12 days; taking it back ends the run on the 30th
    // again and leaves its start alone.
    options_->SetIsWinningStreak(true);
    EXPECT_TRUE(options_->IsWinningStreak());
    EXPECT_EQ(options_->CurrentWinningStreakCount(), 12);
    options_->SetIsWinningStreak(false);
    EXPECT_FALSE(options_->IsWinningStreak());
    EXPECT_EQ(records, (std::map<std::int64_t, std::int64_t>{{day(20), day(30)}})) << "a won day taken back shortens the run";

    options_->SetStreakCount(0);
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(options_->CurrentWinningStreakCount(), 0);
}

TEST_F(SROptionsTest, ChangeEventsNameTheProperty) {
    std::vector<std::string> names;
    auto handle = options_->PropertyChanged.Add([&](SROptions* sender, const std::string& name) {
        EXPECT_EQ(sender, options_);
        names.push_back(name);
    });
    options_->OnPropertyChanged("BackgroundIndex");
    options_->PropertyChanged.Remove(handle);
    EXPECT_EQ(names, std::vector<std::string>{"BackgroundIndex"});
}

TEST_F(SROptionsTest, ListedOnlyOutsideProductionFollowingEachModeSwitch) {
    using Plinthar::GameServices::AppRuntime;
    using Plinthar::GameServices::Environment;
    // The identifier is global to the process, so it is kept here and restored at the end.
    // Together with the sandbox switch it decides the environment.
    const auto identifier = engine::AppInfo::Identifier();
    engine::AppInfo::SetIdentifier("com.quillmarsh.wordsearch");
    AppRuntime::SetSandboxEnable(false);
    ASSERT_EQ(AppRuntime::Current(), Environment::Production);
    // Restarted under production, so that start-up itself has to leave the options unlisted. The
    // later switches then reuse this instance and check that it is listed and removed without
    // another start.
    SROptions::Shutdown();
    SROptions::OnStartup();
    auto* options = SROptions::Current();
    EXPECT_FALSE(Pryglass::OptionsRegistry::Contains(options));
    AppRuntime::SetSandboxEnable(true);
    EXPECT_TRUE(Pryglass::OptionsRegistry::Contains(options));
    AppRuntime::SetSandboxEnable(false);
    EXPECT_FALSE(Pryglass::OptionsRegistry::Contains(options));
    engine::AppInfo::SetIdentifier(identifier);
}

TEST_F(SROptionsTest, PanelRowsWriteThroughStrictParsing) {
    Pryglass::DebugBoxToolKit::Reset();
    // Held for the whole test because find returns references into this list.
    auto rows = options_->GetOptions();
    auto find = [&](const std::string& name) -> const Pryglass::OptionDefinition& {
        for (const auto& row : rows) {
            if (row.displayName == name) return row;
        }
        ADD_FAILURE() << name;
        return rows.front();
    };
    const auto& keys = find("当前获取钥匙数");
    EXPECT_EQ(keys.category, "旅行宝箱");
    const int before = options_->TotalKeys();
    // The entire text has to parse: "12x" is refused, not cut down to 12, and the stored keys do
    // not move.
    EXPECT_FALSE(Pryglass::OptionsRegistry::Write(keys, "12x"));
    EXPECT_EQ(options_->TotalKeys(), before);
    EXPECT_EQ(Pryglass::DebugBoxToolKit::Alerts().size(), 1u);
    EXPECT_TRUE(Pryglass::OptionsRegistry::Write(keys, "1000"));
    // The row was fetched before the write and still shows 858, so read() looks up the current
    // value when called.
    EXPECT_EQ(keys.read(), "858");

    const auto& coins = find("增加金币");
    EXPECT_EQ(coins.sort, 0);
    EXPECT_EQ(coins.increment, 100);
    EXPECT_EQ(coins.read(), "100");
    const int coinsBefore = DataCenter::Instance().Coin();
    EXPECT_FALSE(Pryglass::OptionsRegistry::Write(coins, "99999999999"));  // past int: refused, no wrapped amount
    EXPECT_EQ(DataCenter::Instance().Coin(), coinsBefore);

    EXPECT_TRUE(find("当前版本").IsReadOnly());
    EXPECT_EQ(find("设置当前连胜天数").kind, Pryglass::OptionKind::UInt16);
    // The streak switch refuses "yes" as a value.
    EXPECT_FALSE(Pryglass::OptionsRegistry::Write(find("设置今日是否连胜"), "yes"));
    Pryglass::DebugBoxToolKit::Reset();
}

// Stands in for the daily tasks: records the progress handed over.
class FakeDailyTasks final : public IDailyTaskProgress {
public:
    std::vector<std::pair<DailyTaskType, int>> added;
    // Leaves the stored task value alone, so successive writes are measured against the same
    // starting number.
    void AddProgress(DailyTaskType type, int count) override { added.emplace_back(type, count); }
};

// Stands in for the app: records the jumps, passes and flights asked of it.
class FakeLevelHost final : public IDebugLevelHost {
public:
    bool inLevel = false;
    bool loading = false;
    bool inSettle = false;
    bool settleOpen = false;
    std::optional<LevelMode> mode;
    std::optional<int> levelID;
    std::vector<Gridquest::LevelDataStructure::WordLine> lines;
    std::vector<std::pair<int, LevelMode>> jumps;
    int passes = 0;
    int flights = 0;
    // Not owned: a test points it at its own local object. Null, the state after SetUp, stands for
    // no daily tasks.
    FakeDailyTasks* tasks = nullptr;

    bool IsInLevel() const override { return inLevel; }
    bool IsLevelLoading() const override { return loading; }
    bool IsInSettle() const override { return inSettle; }
    // Records the request without changing mode or levelID, so a test sets the running level
    // itself.
    void GotoLevel(int levelID, LevelMode levelMode) override { jumps.emplace_back(levelID, levelMode); }
    std::optional<LevelMode> RunningLevelMode() const override { return mode; }
    std::vector<Gridquest::LevelDataStructure::WordLine> RunningLevelLines() const override { return lines; }
    std::optional<int> RunningLevelID() const override { return levelID; }
    void PassLevel() override { ++passes; }
    bool IsSettleWindowOpen() const override { return settleOpen; }
    void PlaySettleWordBrainProgress() override { ++flights; }
    IDailyTaskProgress* DailyTask() const override { return tasks; }
    bool HasWordBrain() const override { return false; }
    void InitActivities() override {}

    // The wired function captures nothing, so the host is a single static object that it can
    // reach.
    static FakeLevelHost& Instance() {
        static FakeLevelHost host;
        return host;
    }
};

class SROptionsLevelTest : public SROptionsTest {
protected:
    void SetUp() override {
        SROptionsTest::SetUp();
        // Assigning a new host clears the counters and flags but keeps the object in place, so the
        // host reference and the wired pointer remain valid.
        FakeLevelHost::Instance() = FakeLevelHost();
        Wired<IDebugLevelHost>::Set([]() -> IDebugLevelHost* { return &FakeLevelHost::Instance(); });
    }
    void TearDown() override {
        // Puts the game's own wiring back in place of the fake before the base fixture is torn
        // down.
        WireGame();
        SROptionsTest::TearDown();
    }
    FakeLevelHost& host = FakeLevelHost::Instance();
};

TEST_F(SROptionsLevelTest, LevelNumbersWrapAtBothEndsOfTheModesCatalogue) {
    const int minClassic = LevelDataManager::GetMinClassicLevelID();
    const int maxClassic = LevelDataManager::GetMaxClassicLevelID();
    // One past the last level wraps to the first, and one before the first wraps to the last. The
    // chosen number is kept in _classicLevelID, whereas the getter shows the player's newest
    // classic level.
    options_->SetLevelChangeLevelID(maxClassic + 1);
    EXPECT_EQ(options_->_classicLevelID, minClassic);
    EXPECT_EQ(options_->LevelChangeLevelID(), DataCenter::Instance().GetNewestClassicLevelID());
    options_->SetLevelChangeLevelID(minClassic - 1);
    EXPECT_EQ(options_->_classicLevelID, maxClassic);
    EXPECT_EQ(host.jumps, (std::vector<std::pair<int, LevelMode>>{{minClassic, LevelMode::Classic},
                                                                   {maxClassic, LevelMode::Classic}}));

    host.jumps.clear();
    options_->SetLevelChangeLevelMode(LevelMode::DailyChallenge);  // jumps to the daily choice, 1
    options_->SetLevelChangeLevelID(LevelDataManager::GetMaxDailyChallengeLevelID() + 1);
    const int minDaily = LevelDataManager::GetMinDailyChallengeLevelID();
    EXPECT_EQ(options_->LevelChangeLevelID(), minDaily);
    EXPECT_EQ(DataCenter::Instance().DailyChallengeData().DailyLevel, minDaily);
    // Switching the mode has already caused a jump, so the wrapped daily level is the second
    // entry. Unlike the classic choice, the daily one is read back by the getter and stored in the
    // daily record.
    ASSERT_EQ(host.jumps.size(), 2u);
    EXPECT_EQ(host.jumps[1], std::make_pair(minDaily, LevelMode::DailyChallenge));
}

TEST_F(SROptionsLevelTest, NoJumpDuringTheSettleScreenAndNoPassOutsideALevel) {
    host.inSettle = true;
    // The mode is still stored during the settle screen; just the jump that normally follows is
    // left out.
    options_->SetLevelChangeLevelMode(LevelMode::DailyChallenge);
    EXPECT_EQ(options_->LevelChangeLevelMode(), LevelMode::DailyChallenge);
    EXPECT_TRUE(host.jumps.empty());

    options_->GameSettle();
    EXPECT_EQ(host.passes, 0);
    host.inLevel = true;
    host.mode = LevelMode::Classic;
    options_->GameSettle();
    EXPECT_EQ(host.passes, 1);
}

TEST_F(SROptionsLevelTest, PassingADailyChallengeStoresEveryLineAsFound) {
    host.inLevel = true;
    host.mode = LevelMode::DailyChallenge;
    // Default lines are enough, as the test looks at how many are stored and not at their content.
    // The record must also be dirty, or the found lines would not be saved.
    host.lines.resize(3);
    options_->GameSettle();
    EXPECT_EQ(host.passes, 1);
    EXPECT_EQ(DataCenter::Instance().DailyChallengeLevelData().FoundWordLines.size(), 3u);
    EXPECT_TRUE(DataCenter::Instance().DailyChallengeLevelData().IsDirty());
}

TEST_F(SROptionsLevelTest, TargetWordsOnlyInTheDailyTaskTutorialState) {
    FakeDailyTasks tasks;
    host.tasks = &tasks;
    Activity().SetDailyTaskData(static_cast<int>(DailyTaskType::TargetWords), 5);
    Activity().SetDailyTaskGuideShow(false);
    // Until the guide flag is set the row reads 0 despite the stored 5, and a write is accepted
    // but adds no progress.
    EXPECT_EQ(Row("游戏", "设置完成目标单词任务").read(), "0");
    Write("游戏", "设置完成目标单词任务", "12");
    EXPECT_TRUE(tasks.added.empty());

    Activity().SetDailyTaskGuideShow(true);
    EXPECT_EQ(Row("游戏", "设置完成目标单词任务").read(), "5");
    Write("游戏", "设置完成目标单词任务", "12");
    // Progress is added as the difference from the stored 5, so writing 12 adds 7. For the lowest
    // int the difference would be 5 below what an int can hold, and it is held at that lowest
    // value.
    Write("游戏", "设置完成目标单词任务", "-2147483648");  // far below: a large step down, not a wrapped one up
    ASSERT_EQ(tasks.added.size(), 2u);
    EXPECT_EQ(tasks.added[0], std::make_pair(DailyTaskType::TargetWords, 7));
    EXPECT_EQ(tasks.added[1], std::make_pair(DailyTaskType::TargetWords, std::numeric_limits<int>::min()));
}

TEST_F(SROptionsLevelTest, TravelKeysUpToTheLevelStoreAtMostAllBoxesKeys) {
    User().StartTravelKeyLevelID = 10;
    User().SetPassedClassicLevelID(19);
    const int newest = DataCenter::Instance().GetNewestClassicLevelID();
    struct Case {
        std::optional<int> running;
        int keys;
    };
    // Keys are counted from level 10 on: level 15 gives 5, level 3 lies before the start and gives
    // 0, and level 5000 is capped at 858. With no running level the player's newest classic level
    // is used.
    for (const auto& c : {Case{std::nullopt, GameConfig::GetTotalTravelKeyBeforeLevel(newest, 10)}, Case{15, 5},
                          Case{5000, 858}, Case{3, 0}}) {
        SCOPED_TRACE(c.running.value_or(-1));
        host.levelID = c.running;
        User().SetTotalTravelKeys(1);
        // Saving clears the dirty flag, so a flag seen after the tap can only come from the tap.
        Frames(2);  // saved
        ASSERT_FALSE(User().IsDirty());
        bool dirty = false;
        const std::string toast = ToastOf([&] {
            Tap("旅行宝箱", "显示并同步当前关卡已获得travelkey数量");
            // Read inside the write, because ToastOf goes on to run frames, and those would save
            // the record and clear the flag.
            dirty = User().IsDirty();
        });
        EXPECT_EQ(User().TotalTravelKeys, c.keys);
        EXPECT_TRUE(dirty);
        EXPECT_EQ(toast, "到当前关卡已获得travelkey数量: " + std::to_string(c.keys));
    }
    // Shows that the uncapped count for level 5000 really exceeds 858, so that case does test the
    // cap.
    EXPECT_GT(GameConfig::GetTotalTravelKeyBeforeLevel(5000, 10), 858);
}

TEST_F(SROptionsLevelTest, ReplayOnlyOnTheSettleWindowAndNeverBelowZero) {
    Activity().SetWordBrainTotalWords(10);
    Activity().SetWordBrainAddedWords(4);
    Tap("WordBrain", "一键播放飞帽子(特效专用，结算页专用)");
    EXPECT_EQ(Activity().WordBrainAddedWords, 4);
    EXPECT_EQ(host.flights, 0);

    host.settleOpen = true;
    // The added words become the total less 3 but not less than 0: 10 gives 7, 3 gives 0, and 2
    // gives 0 where a plain subtraction would give -1. The flight is played in all four cases,
    // even with nothing left to show.
    for (const auto& [total, added] : std::vector<std::pair<int, int>>{{10, 7}, {3, 0}, {2, 0}, {0, 0}}) {
        SCOPED_TRACE(total);
        Activity().SetWordBrainTotalWords(static_cast<std::uint16_t>(total));
        Tap("WordBrain", "一键播放飞帽子(特效专用，结算页专用)");
        EXPECT_EQ(Activity().WordBrainAddedWords, added);
    }
    EXPECT_EQ(host.flights, 4);
}

TEST_F(SROptionsLevelTest, NoPassWhileTheLevelLoadsAndTheOtherButtonsDoNothing) {
    host.inLevel = true;
    host.loading = true;
    host.mode = LevelMode::DailyChallenge;
    host.lines.resize(2);
    // Being in a level is not enough: while it is still loading the button neither passes it nor
    // stores the two lines as found.
    Tap("关卡", "一键通关");
    EXPECT_EQ(host.passes, 0);
    EXPECT_TRUE(DataCenter::Instance().DailyChallengeLevelData().FoundWordLines.empty());

    // These two buttons can be pressed without asking the host for a pass or a jump.
    Tap("关卡", "同步Travel点");
    Tap("游戏", "清理内存");
    EXPECT_EQ(host.passes, 0);
    EXPECT_TRUE(host.jumps.empty());
}

}  // namespace
