#include <fstream>

#include <gtest/gtest.h>

#include "analytics/AnalysisModule.h"
#include "analytics/android/AndroidPlatformService.h"
#include "analytics/experiments/ExperimentModule.h"
#include "engine/core/AppInfo.h"
#include "engine/core/PlayerPrefs.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "analytics/AnalyticsFixture.h"
#include "support/PlayerFixture.h"

namespace {

using Plinthar::ExperimentGroup;
using Plinthar::Experiment::ExperimentModule;

class ExperimentModuleTest : public qmtest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        engine::AppInfo::SetPersistentDataPath(dir_.Str());
        engine::PlayerPrefs::Reload();
    }
    void TearDown() override {
        engine::PlayerPrefs::Reload();
        engine::AppInfo::Reset();
        PlayerTest::TearDown();
    }
    void WriteGroups(const std::string& text) { std::ofstream(dir_.Path() / ExperimentModule::GroupsFileName) << text; }
    qmtest::TempDir dir_;
};

TEST_F(ExperimentModuleTest, GroupsComeFromTheDataFolderAndAnUnlistedNameIsA) {
    struct Case {
        const char* file;  // none: no file
        ExperimentGroup wordBrain, other;
        int errors;
    };
    for (const Case& c : {Case{nullptr, ExperimentGroup::A, ExperimentGroup::A, 0},
                          Case{R"({"word_brain_list": "B", "combo": "H"})", ExperimentGroup::B, ExperimentGroup::H, 0},
                          Case{"{not json", ExperimentGroup::A, ExperimentGroup::A, 1},
                          Case{R"({"word_brain_list": "B", "combo": "Z"})", ExperimentGroup::A, ExperimentGroup::A, 1},
                          Case{R"(["B"])", ExperimentGroup::A, ExperimentGroup::A, 1}}) {
        SCOPED_TRACE(c.file ? c.file : "no file");
        std::filesystem::remove(dir_.Path() / ExperimentModule::GroupsFileName);
        if (c.file) WriteGroups(c.file);
        qmtest::LogCapture log;
        ExperimentModule module;
        module.InitAPI();
        EXPECT_EQ(module.WhichGroup("word_brain_list"), c.wordBrain);
        EXPECT_EQ(module.WhichGroup("combo"), c.other);
        EXPECT_EQ(module.WhichGroup("never_heard_of"), ExperimentGroup::A);
        EXPECT_EQ(log.Count(engine::LogType::Error), c.errors);
        if (c.errors) {
            EXPECT_TRUE(log.Contains(ExperimentModule::GroupsFileName));
        }
    }
}

TEST_F(ExperimentModuleTest, ARuntimeSwitchIsRecordedAndRead) {
    ExperimentModule module;
    module.InitAPI();
    module.SwitchExperimentGroupRuntime("word_brain_list", ExperimentGroup::B);
    EXPECT_EQ(module.WhichGroup("word_brain_list"), ExperimentGroup::B);
    using Switch = std::pair<std::string, ExperimentGroup>;
    EXPECT_EQ(module.RuntimeSwitches(), (std::vector<Switch>{{"word_brain_list", ExperimentGroup::B}}));
}

// The analysis package's side of the groups and the client id, on its own
// stand-ins.
class ExperimentAnalysisTest : public qmtest::AnalyticsTest {};

TEST_F(ExperimentAnalysisTest, TheClientIdIsMadeOnceAndKept) {
    using Corvelle::Analysis::ApplicationExtension;
    const std::string id = ApplicationExtension::GetClientId().value_or("");
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(ApplicationExtension::GetClientId(), id);
    Corvelle::Analysis::PlatformApplication::Reset();  // the next start
    EXPECT_EQ(ApplicationExtension::GetClientId(), id);
}

TEST_F(ExperimentAnalysisTest, UserPropertiesReachTheSdkInOrderWithTheEvents) {
    using Call = platform::sdk::AnalyticsCall;
    auto module = StartModule();
    for (int i = 0; i < 10; ++i) Step();  // the Firebase service gets ready
    platform::sdk::AnalyticsSdk::Reset();
    module->SetUserProperty("coins_hold", "200");
    module->SendEvent("home_pv", false, {});
    module->SetUserProperty("keys", "3");
    std::vector<Call> calls;
    for (auto& c : platform::sdk::AnalyticsSdk::Calls()) {
        if (c.kind == Call::Kind::LogEvent || c.kind == Call::Kind::SetUserProperty) calls.push_back(c);
    }
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].kind, Call::Kind::SetUserProperty);
    EXPECT_EQ(calls[0].name + "=" + calls[0].value, "coins_hold=200");
    EXPECT_EQ(calls[1].kind, Call::Kind::LogEvent);
    EXPECT_EQ(calls[1].name, "home_pv");
    EXPECT_EQ(calls[2].name + "=" + calls[2].value, "keys=3");
}

}  // namespace
