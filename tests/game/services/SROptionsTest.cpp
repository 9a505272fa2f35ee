#include <functional>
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
        SROptions::Shutdown();
        SROptions::OnStartup();
        options_ = SROptions::Current();
    }
    void TearDown() override {
        for (int i = 0; i < 60 * 10 && ToastManager::Instance().IsHasToast(); ++i) Step();
        Frames(2);
        ToastManager::Instance().Deinit();
        SROptions::Shutdown();
        LevelFixture::TearDown();
    }
    // The text of the last toast shown once a write's toasts (and any still
    // queued before them) have come and gone.
    std::string ToastOf(const std::function<void()>& write) {
        write();
        std::string text;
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

    SROptions* options_ = nullptr;
};

TEST_F(SROptionsTest, OneInstanceLivesFromStartUp) {
    ASSERT_NE(options_, nullptr);
    SROptions::OnStartup();
    EXPECT_EQ(SROptions::Current(), options_);
    EXPECT_EQ(options_->_classicLevelID, 1);
    EXPECT_EQ(options_->_dailyLevelID, 1);
}

TEST_F(SROptionsTest, CoinsAndBonusAddWhatIsWrittenAndReadTheirStep) {
    const int coins = DataCenter::Instance().Coin();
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

    const int needed = GameConfig::GetNeededTravelKeyByTreasureBox(1) + GameConfig::GetNeededTravelKeyByTreasureBox(2) +
                       GameConfig::GetNeededTravelKeyByTreasureBox(3);
    EXPECT_EQ(needed, 18);
    EXPECT_EQ(ToastOf([&] { options_->SetTotalBoxs(3); }), "已设置当前打开宝箱数： 3，已同步当前钥匙数");
    EXPECT_EQ(options_->TotalBoxs(), 3);
    EXPECT_EQ(User().TotalTravelKeys, 18);
    EXPECT_EQ(User().TotalTravelKeysExpend, 18);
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
    const std::vector<Case> cases = {
        {[&](int v) { options_->SetWordBrainLastScore(v); }, [] { return int{Activity().WordBrainAddedWords}; }, 125},
        {[&](int v) { options_->SetWordBrainLastPanelScore(v); }, [] { return int{Activity().WordBrainLastScoreRecord}; }, 125},
        {[&](int v) { options_->SetWordBrainScore(v); }, [] { return int{Activity().WordBrainTotalWords}; }, 125},
        {[&](int v) { options_->SetWordBrainRedwardLevel(v); }, [] { return int{Activity().WordBrainRewardLevel}; }, 10},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        for (const auto& [written, stored] : std::vector<std::pair<int, int>>{{7, 7}, {cases[i].max + 1, cases[i].max}, {-3, 0}, {70000, cases[i].max}}) {
            cases[i].write(written);
            EXPECT_EQ(cases[i].read(), stored) << written;
        }
    }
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
    engine::WallClock::SetCurrent(std::make_shared<engine::ManualWallClock>(DateTime(2026, 12, 31, 12, 0, 0, engine::DateTimeKind::Local)));
    auto day = [](int d) { return DateTime(2026, 12, d).Ticks(); };
    auto& data = DataCenter::Instance();
    auto& records = User().WinningStreakRecords;
    records = {{day(20), day(27)}, {day(28), day(28)}};
    data.GetWinningStreakDate();
    ASSERT_EQ(options_->CurrentWinningStreakCount(), 0);

    const std::string toast = ToastOf([&] { options_->SetCurrentWinningStreakCount(5); });
    EXPECT_EQ(records, (std::map<std::int64_t, std::int64_t>{{day(20), day(30)}})) << "the older run is absorbed, the later one dropped";
    EXPECT_EQ(toast, "已将‘当前连胜天数’设置为5天，(不含今天)");
    EXPECT_EQ(options_->CurrentWinningStreakCount(), 11);

    options_->SetIsWinningStreak(true);
    EXPECT_TRUE(options_->IsWinningStreak());
    EXPECT_EQ(options_->CurrentWinningStreakCount(), 12);
    options_->SetIsWinningStreak(false);
    EXPECT_FALSE(options_->IsWinningStreak());
    EXPECT_EQ(records, (std::map<std::int64_t, std::int64_t>{{day(20), day(30)}})) << "a won day taken back shortens the run";

    options_->SetStreakCount(0);
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(options_->CurrentWinningStreakCount(), 0);
    engine::WallClock::SetCurrent(nullptr);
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
    const auto identifier = engine::AppInfo::Identifier();
    engine::AppInfo::SetIdentifier("com.quillmarsh.wordsearch");
    AppRuntime::SetSandboxEnable(false);
    ASSERT_EQ(AppRuntime::Current(), Environment::Production);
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
    EXPECT_FALSE(Pryglass::OptionsRegistry::Write(keys, "12x"));
    EXPECT_EQ(options_->TotalKeys(), before);
    EXPECT_EQ(Pryglass::DebugBoxToolKit::Alerts().size(), 1u);
    EXPECT_TRUE(Pryglass::OptionsRegistry::Write(keys, "1000"));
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
    EXPECT_FALSE(Pryglass::OptionsRegistry::Write(find("设置今日是否连胜"), "yes"));
    Pryglass::DebugBoxToolKit::Reset();
}

// Stands in for the app: records the jumps and passes asked of it.
class FakeLevelHost final : public IDebugLevelHost {
public:
    bool inLevel = false;
    bool inSettle = false;
    std::optional<LevelMode> mode;
    std::vector<Gridquest::LevelDataStructure::WordLine> lines;
    std::vector<std::pair<int, LevelMode>> jumps;
    int passes = 0;

    bool IsInLevel() const override { return inLevel; }
    bool IsInSettle() const override { return inSettle; }
    void GotoLevel(int levelID, LevelMode levelMode) override { jumps.emplace_back(levelID, levelMode); }
    std::optional<LevelMode> RunningLevelMode() const override { return mode; }
    std::vector<Gridquest::LevelDataStructure::WordLine> RunningLevelLines() const override { return lines; }
    void PassLevel() override { ++passes; }

    static FakeLevelHost& Instance() {
        static FakeLevelHost host;
        return host;
    }
};

class SROptionsLevelTest : public SROptionsTest {
protected:
    void SetUp() override {
        SROptionsTest::SetUp();
        FakeLevelHost::Instance() = FakeLevelHost();
        Wired<IDebugLevelHost>::Set([]() -> IDebugLevelHost* { return &FakeLevelHost::Instance(); });
    }
    void TearDown() override {
        WireGame();
        SROptionsTest::TearDown();
    }
    FakeLevelHost& host = FakeLevelHost::Instance();
};

TEST_F(SROptionsLevelTest, LevelNumbersWrapAtBothEndsOfTheModesCatalogue) {
    const int minClassic = LevelDataManager::GetMinClassicLevelID();
    const int maxClassic = LevelDataManager::GetMaxClassicLevelID();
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
    ASSERT_EQ(host.jumps.size(), 2u);
    EXPECT_EQ(host.jumps[1], std::make_pair(minDaily, LevelMode::DailyChallenge));
}

TEST_F(SROptionsLevelTest, NoJumpDuringTheSettleScreenAndNoPassOutsideALevel) {
    host.inSettle = true;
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
    host.lines.resize(3);
    options_->GameSettle();
    EXPECT_EQ(host.passes, 1);
    EXPECT_EQ(DataCenter::Instance().DailyChallengeLevelData().FoundWordLines.size(), 3u);
    EXPECT_TRUE(DataCenter::Instance().DailyChallengeLevelData().IsDirty());
}

}  // namespace
