/*
 * These tests cover the choice of three AdMob units, the window, out of a longer cascade. A stored
 * level gives the index of the window's first unit, and -1 stands for a default window spread over
 * the cascade. Each load shows a preference to go up, stay in the middle or go down; the first
 * sighting is only noted as pending, and a second one in a row may move the level. Both values
 * live in AdPrefs under a key made from the unit ids. Further tests check how cached ads shift the
 * window in mode 1028.
 */
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mediation/api/AdCacheHolder.h"
#include "mediation/engine/core/Mediation.h"
#include "mediation/engine/group/CsConfProvider.h"
#include "mediation/engine/group/CsV10RequestGroup.h"
#include "mediation/engine/group/OptimizedCsLevelDecisionMaker.h"
#include "mediation/engine/prefs/AdPrefs.h"
#include "mediation/MediationFixture.h"
#include "mediation/RequestFakes.h"

using namespace Tarnwick::Core;
using Tarnwick::Api::AdFormat;
using Tarnwick::Api::Platform;
using qmtest::Medium;

namespace {

// The MD5 of "a0,a1,...,a9" and of "a0,a1,a2".
const std::string TenKey = "10EEC78A3423132BA758F31284E6AA1A";
// Level and pending preference are stored under such a key, so a cascade with other units, or the
// same ones in another order, has values of its own.
const std::string ThreeKey = "5FD8D478363690D1303B684775F99728";

TEST(CsLevelsTest, WindowsAndNewLevels) {
    EXPECT_EQ(CsConfProvider::GetLevelIndexes(-1, 10), (std::vector<int>{3, 5, 9}));
    EXPECT_EQ(CsConfProvider::GetLevelIndexes(-1, 4), (std::vector<int>{0, 1, 3}));
    // A level from 0 upwards is the start of three neighbouring units, so level 2 gives 2, 3, 4,
    // unlike the spread default windows above.
    EXPECT_EQ(CsConfProvider::GetLevelIndexes(2, 10), (std::vector<int>{2, 3, 4}));
    // Five units allow windows that start at 0, 1 and 2, one fewer than four, since the last
    // window has to end at index 4.
    const auto [defaults, levels] = CsConfProvider::GenerateLevels(5);
    EXPECT_EQ(defaults, (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(levels, (std::vector<std::vector<int>>{{0, 1, 2}, {1, 2, 3}, {2, 3, 4}}));
    struct Case {
        int hit, level;
    };
    // The new window puts the hit in its middle, so hit 5 gives level 4 with units 4, 5, 6. At the
    // ends it is held inside the cascade: hit 0 stays at level 0, and hits 8 and 9 both give 7,
    // the last window of ten units.
    for (const auto& c : std::vector<Case>{{0, 0}, {9, 7}, {5, 4}, {1, 0}, {8, 7}}) {
        EXPECT_EQ(CsConfProvider::GenerateNewLevel(10, c.hit), c.level) << c.hit;
    }
}

TEST(CsLevelsTest, TheDecisionMakerSplitsAMovedWindow) {
    std::vector<std::string> cascade;
    for (int i = 0; i < 10; ++i) cascade.push_back("p" + std::to_string(i));
    const std::vector<std::string> normal = {"p3", "p4", "p5"};
    struct Case {
        std::vector<std::string> optimized, upgrade, downgrade;
    };
    // Upgrade units are those of the optimized window at or above the normal top, p3. Downgrade
    // units are those among the normal top two, p3 and p4. So p2, p3, p4 splits into p2, p3 for
    // going up and p3, p4 for going down, and a unit can be in both lists.
    const std::vector<Case> cases = {
        {{"p0", "p1", "p2"}, {"p0", "p1", "p2"}, {}},
        {{"p1", "p2", "p3"}, {"p1", "p2", "p3"}, {"p3"}},
        {{"p2", "p3", "p4"}, {"p2", "p3"}, {"p3", "p4"}},
        {{"p3", "p5", "p6"}, {"p3"}, {"p3"}},
    };
    for (const auto& c : cases) {
        const OptimizedCsLevelDecisionMaker maker(cascade, normal, c.optimized);
        EXPECT_EQ(maker.DetermineUpgradeUnits(), c.upgrade) << c.optimized[0];
        EXPECT_EQ(maker.DetermineDowngradeUnits(), c.downgrade) << c.optimized[0];
        EXPECT_EQ(maker.CanDowngrade(), !c.downgrade.empty()) << c.optimized[0];
    }
    // With three units there is no other window to move to, so both answers are empty although p0
    // and p1 belong to the normal top two.
    const OptimizedCsLevelDecisionMaker small({"p0", "p1", "p2"}, {"p0", "p1", "p2"}, {"p0", "p1"});
    EXPECT_TRUE(small.DetermineUpgradeUnits().empty());
    EXPECT_FALSE(small.CanDowngrade());
}

// AdMob units a0.. (highest floor first) and a Facebook bidder f.
class LevelCascadeTest : public qmtest::MediationTest {
protected:
    // The bidder comes last in the list and is no part of the cascade. The mode 1026 keeps to the
    // level's window, while 1028 may shift it because of cached ads.
    void Use(int admobUnits, int concurrent = 1026, AdFormat format = AdFormat::Interstitial) {
        std::vector<PlatformMedium> mediums;
        for (int i = 0; i < admobUnits; ++i) mediums.push_back(Medium(Platform::Admob, "a" + std::to_string(i)));
        mediums.push_back(Medium(Platform::Facebook, "f"));
        request_ = qmtest::Placement(format, mediums, concurrent);
        logic_ = std::make_unique<qmtest::HoldingLogic>(request_);
    }
    std::vector<Api::AdParameterPtr> Units() const {
        std::vector<Api::AdParameterPtr> units;
        for (const auto& medium : request_->Controller.ad) units.push_back(qmtest::Unit(medium));
        return units;
    }
    // One load of the group: the units in `loads` fill, the others fail, in
    // the group's order. Returns the unit ids it requested.
    std::vector<std::string> Run(const std::set<std::string>& loads) {
        requests_.made.clear();
        // The group gets a bare pointer to the logic, which the fixture owns, so Use has to come
        // before the first Run.
        auto group = std::make_shared<CsV10RequestGroup>(logic_.get(), Units(), token_, Platform::Admob);
        bool answered = false;
        group->OnResultEvent().Add([&answered](GroupResult) { answered = true; });
        group->Start();
        // Frames for each request and one more, so that the whole group has been requested before
        // the first answer is given.
        Frames(static_cast<int>(group->Requests().size()) + 1);
        std::vector<std::string> ids;
        for (const auto& request : requests_.made) {
            const auto id = request->AdParam()->SdkUnitId();
            ids.push_back(id);
            if (loads.count(id)) {
                request->Succeed(1);
            } else {
                request->Fail();
            }
        }
        Frames(1);
        EXPECT_TRUE(answered);
        // Kept for the test's checks and for Showing, which has to know the window that this run
        // used.
        lastConf_ = group->GetCsConf();
        return ids;
    }
    // The outcome that shows each preference in the current window.
    std::set<std::string> Showing(const std::string& preference) const {
        // Reads the window of the latest run, so a Run must come first. A fill of the first unit
        // means up, of the second middle, and of the third down, because Run fails the two units
        // above it.
        const auto& window = lastConf_.NormalSelectCsPlatformUnits;
        if (preference == "up") return {window[0]};
        if (preference == "mid") return {window[1]};
        return {window[2]};
    }

    Api::RequestParameterPtr request_;
    std::unique_ptr<qmtest::HoldingLogic> logic_;
    CancelTokenPtr token_ = CancelToken::Create();
    qmtest::FakeRequests requests_;
    CsConfProvider::Conf lastConf_;
};

using Ids = std::vector<std::string>;

TEST_F(LevelCascadeTest, TheDefaultWindowMovesAfterTwoRunsShowingTheSamePreference) {
    Use(10);
    EXPECT_EQ(Run({"a3"}), (Ids{"a3", "a5", "a9", "f"}));
    EXPECT_EQ(lastConf_.LevelKey, TenKey);
    EXPECT_EQ(AdPrefs::GetCsLevel(TenKey), -1) << "seen once: only pending";
    // The pending text holds the level it was seen at and the preference, here -1 for the default
    // window.
    EXPECT_EQ(AdPrefs::GetCsPreferFlagWithLevel(TenKey), "-1_PreferUpgrade");
    // The second sighting comes after a restart, so the pending preference has to outlast the run
    // that noted it.
    Restart();
    EXPECT_EQ(Run({"a3"}), (Ids{"a3", "a5", "a9", "f"}));
    // The fill came from a3, and the new window places it in the middle: 3 - 1 = 2.
    EXPECT_EQ(AdPrefs::GetCsLevel(TenKey), 2);
    EXPECT_EQ(AdPrefs::GetCsPreferFlagWithLevel(TenKey), "");
    Restart();
    EXPECT_EQ(Run({}), (Ids{"a2", "a3", "a4", "f"}));
}

TEST_F(LevelCascadeTest, PreferencesOfTwoRunsDecideTheLevel) {
    struct Case {
        int stored;
        std::string first, second;
        int level;
        std::string pending;
    };
    // From the default window 3, 5, 9 the filled unit becomes the middle: a5 gives level 4, and a9
    // gives 7, the last possible one. From level 4, down means a6 and gives 5. Where the level
    // would not change, as with up at level 0, the pending text stays.
    const std::vector<Case> cases = {
        {-1, "up", "up", 2, ""},
        {-1, "mid", "mid", 4, ""},
        {-1, "down", "down", 7, ""},
        {-1, "up", "mid", -1, "-1_PreferMiddleMapping"},  // replaced, not applied
        {4, "mid", "mid", 4, "4_PreferMiddleMapping"},    // centred already: stays
        {4, "down", "down", 5, ""},
        {0, "up", "up", 0, "0_PreferUpgrade"},
    };
    Use(10);
    for (const auto& c : cases) {
        AdPrefs::UpdateCsLevel(TenKey, c.stored);
        AdPrefs::UpdateCsPreferFlagWithLevel(TenKey, "");
        // This run is needed for its window: it loads lastConf_ with the one of the stored level,
        // from which Showing picks the unit to fill. The downgrade it leaves is wiped below.
        Run({});  // both top units failed: a downgrade, seen once
        AdPrefs::UpdateCsPreferFlagWithLevel(TenKey, "");
        Run(Showing(c.first));
        Run(Showing(c.second));
        EXPECT_EQ(AdPrefs::GetCsLevel(TenKey), c.level) << c.stored << " " << c.first << "/" << c.second;
        EXPECT_EQ(AdPrefs::GetCsPreferFlagWithLevel(TenKey), c.pending) << c.stored << " " << c.first;
    }
}

TEST_F(LevelCascadeTest, FewerThanFourUnitsAllRunAndStoreNothing) {
    Use(3);
    // Two runs with the same outcome would move the level of a longer cascade; here they must not.
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(Run({"a0"}), (Ids{"a0", "a1", "a2", "f"}));
        EXPECT_EQ(lastConf_.Level, -1);
    }
    EXPECT_EQ(AdPrefs::GetCsLevel(ThreeKey), -1);
    EXPECT_EQ(AdPrefs::GetCsPreferFlagWithLevel(ThreeKey), "");
}

TEST_F(LevelCascadeTest, AStoredLevelOutsideTheCascadeRunsTheDefaultUntilTheNextChange) {
    // The warnings counted below are written to the log only in debug mode.
    Mediation::Instance().SetDebugMode(true);
    Use(10);
    // Ten units have the levels 0 to 7. The 8 is the nearest one outside, as its window would need
    // an index 10, and -2 lies just below the default's -1.
    for (int stored : {99, 8, -2}) {
        AdPrefs::UpdateCsLevel(TenKey, stored);
        AdPrefs::UpdateCsPreferFlagWithLevel(TenKey, "");
        platform::native::AndroidLog::Clear();
        EXPECT_EQ(Run({"a3"}), (Ids{"a3", "a5", "a9", "f"})) << stored;
        int warnings = 0;
        // Priority 5 is the warning level of the Android log. Clearing the log before the run
        // keeps the count to this run's lines.
        for (const auto& line : platform::native::AndroidLog::Lines()) warnings += line.priority == 5;
        EXPECT_EQ(warnings, 1) << stored;
        Run({"a3"});
        EXPECT_EQ(AdPrefs::GetCsLevel(TenKey), 2) << "rewritten, from " << stored;
    }
}

TEST_F(LevelCascadeTest, TheOptimizedWindowAvoidsAdMobUnitsAlreadyCached) {
    Use(10, 1028);
    AdPrefs::UpdateCsLevel(TenKey, 3);
    // Without a cached ad the window is the level's.
    EXPECT_EQ(Run({}), (Ids{"a3", "a4", "a5", "f"}));
    EXPECT_FALSE(lastConf_.ChosenCsV11OptimizeStrategy);
    // The run without fills left a downgrade pending; it is wiped so that the next run's
    // preference is a first sighting.
    AdPrefs::UpdateCsPreferFlagWithLevel(TenKey, "");

    auto cache = Tarnwick::Aider::AdCacheHolder::GetInstance(AdFormat::Interstitial);
    for (const char* id : {"a4", "a5"}) {
        auto ad = std::make_shared<qmtest::CacheAd>(request_, qmtest::Unit(Medium(Platform::Admob, id)), 2);
        ad->winner = true;
        cache->Put(ad);
    }
    // With a4 and a5 cached, the window 3, 4, 5 moves up to 1, 2, 3, which holds neither of them.
    // The level stays 3 meanwhile.
    EXPECT_EQ(Run({"a1"}), (Ids{"a1", "a2", "a3", "f"}));
    EXPECT_TRUE(lastConf_.ChosenCsV11OptimizeStrategy);
    EXPECT_EQ(lastConf_.GetNormalLevelIndexes(), (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(lastConf_.GetOptimizedLevelIndexes(), (std::vector<int>{1, 2, 3}));
    // A fill above the level's window counts as a wish to go up.
    EXPECT_EQ(AdPrefs::GetCsPreferFlagWithLevel(TenKey), "3_PreferUpgrade");
    // The fills were a1 and then a2, yet both count as up, so the level moves. It goes from 3 to
    // 2, as for a fill of the level's own top unit a3, and not to a window around a2.
    Run({"a2"});
    EXPECT_EQ(AdPrefs::GetCsLevel(TenKey), 2);

    // The same cache under the first level-cascade mode changes nothing.
    Use(10, 1026);
    // The window of level 2 includes a4 although that unit is still cached.
    EXPECT_EQ(Run({}), (Ids{"a2", "a3", "a4", "f"}));
    EXPECT_FALSE(lastConf_.ChosenCsV11OptimizeStrategy);
}

TEST_F(LevelCascadeTest, TheOptimizedWindowGoesDownWhenItsUnitsOfTheLevelsTopTwoFail) {
    Use(10, 1028);
    AdPrefs::UpdateCsLevel(TenKey, 3);
    auto cache = Tarnwick::Aider::AdCacheHolder::GetInstance(AdFormat::Interstitial);
    for (const char* id : {"a4", "a5"}) {
        auto ad = std::make_shared<qmtest::CacheAd>(request_, qmtest::Unit(Medium(Platform::Admob, id)), 2);
        ad->winner = true;
        cache->Put(ad);
    }
    // a3 is the only unit of the window among the level's top two, so its
    // failure alone asks to go down.
    Run({});
    EXPECT_EQ(AdPrefs::GetCsPreferFlagWithLevel(TenKey), "3_PreferDowngrade");
    Run({});
    // Two failures in a row move the level down by one, to the window a4, a5, a6, which puts the
    // level's last unit a5 in the middle.
    EXPECT_EQ(AdPrefs::GetCsLevel(TenKey), 4);
}

}  // namespace
