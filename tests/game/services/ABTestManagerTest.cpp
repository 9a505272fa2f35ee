/*
 * Checks how experiment groups are read, set and turned into game behaviour. Each case starts the
 * services through the fixture, then compares the answers of ABTestManager with the records in
 * DataCenter and the managers held by ActivityManager. All of these are reached through
 * Instance(), so a case that loops or starts the services twice has to set its own starting state
 * each time.
 */
#include <gtest/gtest.h>

#include "game/LevelFixture.h"
#include "game/data/records/BiReportData.h"
#include "game/data/records/UserData.h"
#include "game/features/ActivityManager.h"
#include "game/ui/shell/ToastManager.h"

namespace {

using Plinthar::ExperimentGroup;

class ABTestManagerTest : public qmtest::LevelFixture {
protected:
    void TearDown() override {
        // Runs ahead of the base teardown, so the activities are gone before the fixture takes
        // down what it set up.
        ActivityManager::Instance().Deinit();
        LevelFixture::TearDown();
    }
};

TEST_F(ABTestManagerTest, FixedGroupsAreBAndAnythingUnsetOrInvalidReadsA) {
    StartServices();
    auto& ab = ABTestManager::Instance();
    EXPECT_EQ(ab.GetExperimentGroup("link_test"), ExperimentGroup::B);
    EXPECT_TRUE(ab.IsTpFeedbackGroup());
    EXPECT_EQ(ab.GetExperimentGroup("never_heard_of"), ExperimentGroup::A);
    EXPECT_FALSE(ab.IsBrainTest());
    EXPECT_FALSE(ab.IsRewordDelayTest());
    EXPECT_TRUE(ab.IsAndroid());
    EXPECT_TRUE(ab.IsUITest());
    EXPECT_FALSE(ab.IsHiddenCoin());

    // A refused group changes nothing: the call returns false, link_test still reads B and no
    // runtime switch is recorded.
    EXPECT_FALSE(ab.SetExperimentGroup("link_test", ExperimentGroup::Invalidate));
    EXPECT_EQ(ab.GetExperimentGroup("link_test"), ExperimentGroup::B);
    EXPECT_TRUE(experiments_->RuntimeSwitches().empty());

    EXPECT_TRUE(ab.SetExperimentGroup("reword_scene_delay", ExperimentGroup::B));
    EXPECT_TRUE(ab.IsRewordDelayTest());
    EXPECT_EQ(experiments_->RuntimeSwitches().size(), 1u);
}

TEST_F(ABTestManagerTest, WithoutTheExperimentServiceInitLogsAnErrorAndEverythingIsA) {
    // No StartServices here, so InitAsync finds no experiment service. It must still complete,
    // with one logged error, instead of failing the start.
    Plinthar::GameServices::GameContext::Reset();
    qmtest::LogCapture log;
    auto init = ABTestManager::Instance().InitAsync();
    Frames(2);
    EXPECT_TRUE(init.IsCompletedSuccessfully());
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_EQ(ABTestManager::Instance().GetExperimentGroup("link_test"), ExperimentGroup::A);
    // The switch that cannot be made says so.
    EXPECT_FALSE(ABTestManager::Instance().SetExperimentGroup("combo", ExperimentGroup::C));
    EXPECT_TRUE(ToastManager::Instance().IsHasToast());
    // Toasts wait out their time, so no wait outlives the test.
    for (int i = 0; i < 60 * 10 && ToastManager::Instance().IsHasToast(); ++i) Step();
}

TEST_F(ABTestManagerTest, TheMegaTestClosesOnlyForOldPlayersOf114And115WithoutKeysFarIn) {
    struct Case {
        const char* lastVersion;
        int keys;
        int newest;
        bool closed;
    };
    // Closing needs all three: version 1.1.4 or 1.1.5, no keys, and a newest level above 1300. So
    // 1.1.5 with level 1300 stays open, and a single key keeps 1.1.4 open at 1301.
    for (const Case& c : {Case{"1.1.4", 0, 1301, true}, Case{"1.1.5", 0, 1500, true}, Case{"1.1.5", 0, 1300, false},
                          Case{"1.1.4", 1, 1301, false}, Case{"", 0, 1301, false}, Case{"1.1.3", 0, 1301, false},
                          Case{"1.1.6", 0, 1301, false}}) {
        SCOPED_TRACE(testing::Message() << "'" << c.lastVersion << "' keys " << c.keys << " newest " << c.newest);
        auto& data = DataCenter::Instance();
        // Cleared for each row, because a closing row leaves the flag true for the next one.
        data.UserData().SetMegaTestClose(false);
        data.UserData().SetTotalTravelKeys(c.keys);
        // The newest level is the passed one plus 1, so 1301 is set up by passing 1300.
        data.UserData().SetPassedClassicLevelID(c.newest - 1);
        data.BiReportData().LastVersion = c.lastVersion;
        ASSERT_EQ(data.GetNewestClassicLevelID(), c.newest);
        // The records must be written before this call, since the flag is decided while the
        // services start.
        StartServices();
        EXPECT_EQ(data.UserData().IsMegaTestClose, c.closed);
        EXPECT_EQ(ABTestManager::Instance().IsMegaTest(), !c.closed);
    }
}

TEST_F(ABTestManagerTest, WordBrainRunsForGroupBAndASecondInitKeepsTheManagers) {
    auto& activities = ActivityManager::Instance();
    StartServices();
    activities.Init();
    EXPECT_TRUE(activities.IsDailyTaskActive());
    EXPECT_NE(activities.DailyTask(), nullptr);
    EXPECT_FALSE(activities.IsWordBrainActive());
    EXPECT_EQ(activities.WordBrain(), nullptr);

    StartServices({{"word_brain_list", ExperimentGroup::B}});
    EXPECT_TRUE(activities.IsWordBrainActive());
    activities.Init();
    // Both pointers are kept to show that another Init reuses the managers and does not rebuild
    // them.
    auto* dailyTask = activities.DailyTask();
    auto* wordBrain = activities.WordBrain();
    ASSERT_NE(wordBrain, nullptr);
    activities.Init();
    EXPECT_EQ(activities.DailyTask(), dailyTask);
    EXPECT_EQ(activities.WordBrain(), wordBrain);

    // Leaving group B turns the mode off at once; the manager stays.
    ASSERT_TRUE(ABTestManager::Instance().SetExperimentGroup("word_brain_list", ExperimentGroup::A));
    EXPECT_FALSE(activities.IsWordBrainActive());
    EXPECT_EQ(activities.WordBrain(), wordBrain);
}

}  // namespace
