/*
 * Follows the user profile from its creation through later starts, new days and app updates, with
 * the clock and the version under the test's control. A later start is played inside one process:
 * NextStart waits for the save and drops the static state, then Initialize loads again, so what
 * carries over is what reached the file. Time and version are changed between those two calls,
 * because Initialize is where they are compared with the stored profile. Its result tells a first
 * start from a later one and is what start-up reporting receives.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "analytics/AnalyticsFixture.h"
#include "analytics/ProfileEditor.h"
#include "engine/core/AppInfo.h"
#include "engine/core/DateTime.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/WallClock.h"

using namespace Corvelle::Analysis;
using platform::sdk::AnalyticsCall;

namespace {

class UserProfileTest : public qmtest::AnalyticsTest {
protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        // Starting at 10:00 UTC leaves room for 13 hours within the same day; the 2 hours after
        // that cross midnight.
        clock_ = std::make_shared<engine::ManualWallClock>(engine::DateTime(2026, 5, 1, 10, 0, 0, engine::DateTimeKind::Utc));
        engine::WallClock::SetCurrent(clock_);
        engine::AppInfo::SetVersion("1.4.0");
        engine::AppInfo::SetVersionCode(14);
    }
    void TearDown() override {
        AnalyticsTest::TearDown();
        // Cleared last, so the base tear-down still runs on the manual clock.
        engine::WallClock::SetCurrent(nullptr);
    }

    // A day number: the integer division drops the time of day, so 10:00 and 23:00 UTC give the
    // same value and 01:00 the next morning gives one more.
    static std::int64_t Today() { return ProfileEditor::NowMilliseconds() / 86'400'000; }

    // Waits for the profile's file, then forgets every open archive, as a
    // new process would.
    void NextStart() {
        auto saved = ProfileEditor::Preference()->Save();
        // Frames are stepped while waiting so that main-thread work can go on; the limit of 2000
        // turns keeps a stuck save from hanging the test.
        for (int i = 0; i < 2000 && !saved.IsCompleted(); ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(saved.IsCompleted());
        // Each of these holds static state. Left in place, it could answer from memory and the
        // file would go untested.
        Plinthar::Archive::ArchiveCache::Reset();
        ProfileEditor::Reset();
        PlatformApplication::Reset();
    }
    // Gives true when the profile was made by this call and false when an earlier one was found.
    // Result is read after at most 100 frames.
    bool Initialize() {
        auto task = ProfileEditor::Initialize();
        for (int i = 0; i < 100 && !task.IsCompleted(); ++i) Step();
        return task.Result();
    }
    // Returns one entry per matching event, so callers use the size as a count.
    std::vector<std::string> EventNames(const std::string& name) const {
        std::vector<std::string> out;
        for (const auto& e : platform::sdk::AnalyticsSdk::Calls()) {
            if (e.kind == AnalyticsCall::Kind::LogEvent && e.name == name) out.push_back(e.name);
        }
        return out;
    }
    std::map<std::string, std::string> UserProperties() const {
        std::map<std::string, std::string> out;
        for (const auto& c : platform::sdk::AnalyticsSdk::Calls()) {
            // A later value replaces an earlier one, so the map ends up with the last value set
            // for each property.
            if (c.kind == AnalyticsCall::Kind::SetUserProperty) out[c.name] = c.value;
        }
        return out;
    }
    // Engine frames of 0.05 s with a little real time for the workers.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            Step(0.05);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    std::shared_ptr<engine::ManualWallClock> clock_;
};

TEST_F(UserProfileTest, TheFirstStartMakesTheProfileAndReportsTheFirstOpen) {
    auto module = StartModule();
    Run(10);
    auto profile = module->GetUserProfile();
    ASSERT_TRUE(profile.has_value());
    EXPECT_EQ(profile->activeDays, 1);
    EXPECT_EQ(profile->lastActiveDays, Today());
    EXPECT_EQ(profile->firstOpenTime, ProfileEditor::NowMilliseconds());  // the clock stands still
    EXPECT_EQ(profile->currentVersion, "1.4.0");
    EXPECT_EQ(profile->currentVersionCode, 14);
    EXPECT_EQ(profile->firstInstallVersionCode, 14);
    // A first start has no earlier version to name, so the field holds this fixed text until an
    // update fills it.
    EXPECT_EQ(profile->lastInstallVersionName, "Unknown");
    EXPECT_GT(profile->firstInstallTime, 0);
    EXPECT_EQ(EventNames("lib_first_open_scene").size(), 1u);
    auto properties = UserProperties();
    // The day of installing already counts as active, giving 1, while no day has passed since,
    // giving 0. A property that was never set reads as an empty string here and fails the
    // comparison.
    EXPECT_EQ(properties["activedays"], "1");
    EXPECT_EQ(properties["installDays"], "0");
    EXPECT_EQ(properties["lib_first_open_timestamp"], std::to_string(profile->firstOpenTime));

    Settle();
    std::ifstream in(std::filesystem::path(engine::AppInfo::PersistentDataPath()) / "ObjectFiles" /
                     "analysis_user_profile.json");
    ASSERT_TRUE(in.good());
    // ordered_json keeps the keys as they stand in the file. The plain json type sorts them by
    // name, which would make the order check below meaningless.
    auto json = nlohmann::ordered_json::parse(in);
    std::vector<std::string> keys;
    for (auto it = json.begin(); it != json.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"activeDays", "lastActiveDays", "firstOpenTime", "firstInstallVersion",
                                              "firstInstallVersionCode", "lastInstallVersionCode",
                                              "lastInstallVersionName", "firstInstallTime", "currentVersion",
                                              "currentVersionCode", "firebaseUserFirstTouchTimestamp",
                                              "reportedAdvertising"}));
    EXPECT_EQ(json["activeDays"], 1);
}

TEST_F(UserProfileTest, ActiveDaysCountUtcDaysAndAnUpdateMovesTheVersion) {
    EXPECT_TRUE(Initialize());
    const auto firstDay = Today();

    NextStart();
    clock_->Advance(engine::TimeSpan::FromHours(13));  // 23:00, the same UTC day
    EXPECT_FALSE(Initialize());
    EXPECT_EQ(ProfileEditor::GetProfile()->activeDays, 1);

    NextStart();
    clock_->Advance(engine::TimeSpan::FromHours(2));  // the next day
    Initialize();
    NextStart();  // saved: the next process reads it back
    // The clock stands still for this start, so only the version may move: 1.4.0 and 14 go to the
    // last-install fields, the first-install fields keep them too, and activeDays stays at 2.
    engine::AppInfo::SetVersion("1.5.0");
    engine::AppInfo::SetVersionCode(15);
    EXPECT_FALSE(Initialize());
    auto profile = *ProfileEditor::GetProfile();
    EXPECT_EQ(profile.activeDays, 2);
    EXPECT_EQ(profile.lastActiveDays, firstDay + 1);
    EXPECT_EQ(profile.lastInstallVersionName, "1.4.0");
    EXPECT_EQ(profile.lastInstallVersionCode, 14);
    EXPECT_EQ(profile.currentVersion, "1.5.0");
    EXPECT_EQ(profile.currentVersionCode, 15);
    EXPECT_EQ(profile.firstInstallVersion, "1.4.0");
    EXPECT_EQ(profile.firstInstallVersionCode, 14);
}

TEST_F(UserProfileTest, TheAdvertisingIdIsReportedOncePerInstallAndOnlyWhenReal) {
    auto module = StartModule();
    platform::android::AnalyticsClasses::SetAdId("00000000-0000-0000-0000-000000000000");
    Run(10);
    EXPECT_TRUE(EventNames("lib_user_identified").empty());
    // The flag must stay false while nothing was sent, because it decides whether the next start
    // tries again.
    EXPECT_FALSE(module->GetUserProfile()->reportedAdvertising);

    // Tried again at each start; sent once a real id is known.
    for (int start = 0; start < 2; ++start) {
        NextStart();
        platform::android::AnalyticsClasses::SetAdId("38400000-8cf0-11bd-b23e-10b96e40000d");
        // Initialize finds the saved profile and gives false, which keeps the first-open event
        // from being reported a second time.
        IncidentalCoreEventClient::StartAnalysis(module.get(), Initialize());
        Run(10);
    }
    EXPECT_EQ(EventNames("lib_user_identified").size(), 1u);
    EXPECT_TRUE(module->GetUserProfile()->reportedAdvertising);
    EXPECT_EQ(EventNames("lib_first_open_scene").size(), 1u);
}

// IsNewUser also has a side effect, the keyUser preference. Code 15 against 14 ends the new-user
// state and stores 1; another name alone ends it without storing anything; a stored 1 decides the
// answer even when name and code both match.
TEST_F(UserProfileTest, ANewUserRunsTheVersionItWasFirstInstalledWith) {
    struct Case {
        const char* name;
        const char* version;
        int code;
        int keyUserBefore;
        bool isNew;
        int keyUserAfter;
    };
    const Case cases[] = {
        {"the first version", "1.4.0", 14, 0, true, 0},
        {"another code, same name", "1.4.0", 15, 0, false, 1},
        {"another name", "1.5.0", 14, 0, false, 0},
        {"already known", "1.4.0", 14, 1, false, 1},
    };
    // Made before the loop changes the version, while the 1.4.0 from SetUp is still current.
    auto profile = UserProfile::GetDefault(0);
    profile.firstInstallVersionCode = 14;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::PlayerPrefs::DeleteAll();
        if (c.keyUserBefore) engine::PlayerPrefs::SetInt("keyUser", c.keyUserBefore);
        engine::AppInfo::SetVersion(c.version);
        engine::AppInfo::SetVersionCode(c.code);
        EXPECT_EQ(profile.IsNewUser(), c.isNew);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("keyUser", 0), c.keyUserAfter);
        // GetInt with a default of 0 cannot tell a stored 0 from a missing key, so the key itself
        // is checked too.
        EXPECT_EQ(engine::PlayerPrefs::HasKey("keyUser"), c.keyUserAfter != 0);
    }
    engine::PlayerPrefs::DeleteAll();
}

}  // namespace
