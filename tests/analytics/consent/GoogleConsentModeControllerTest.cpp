/*
 * Checks how the consent controller turns the privacy region, the user's consent status and the
 * stored TC string into the four Firebase consent modes. A test writes a settings asset, sets the
 * ConsentInformation statuses, stores an encoded string in PlayerPrefs and runs Update, then
 * compares the recorded SetConsent calls and the log. All of that state is global, so ResetConsent
 * clears it around each test and between the cases of a loop. Further tests cover masking in the
 * log, the settings switch, the iOS source of the string and calls from another thread.
 */
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/consent/GoogleConsentModeController.h"
#include "analytics/consent/TcStringEncoder.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/AppInfo.h"
#include "engine/core/PlayerPrefs.h"
#include "platform/android/ConsentClasses.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/ConsentInformation.h"
#include "support/runtime/RuntimeFixture.h"

using namespace Pellucid;
using platform::sdk::AnalyticsCall;
using platform::sdk::ConsentInformation;
using UmpStatus = platform::sdk::ConsentStatus;
using Privacy = platform::sdk::PrivacyOptionsRequirementStatus;
using qmtest::TcCore;

namespace {

using Modes = std::vector<std::pair<std::string, std::string>>;

// Keeps the order in which the controller passes the modes; they are compared as a list and also
// used to build the expected log line, so changing the order here breaks both.
Modes Four(const char* a, const char* b, const char* c, const char* d) {
    return {{"AdStorage", a}, {"AnalyticsStorage", b}, {"AdUserData", c}, {"AdPersonalization", d}};
}

class ConsentModeTest : public qmtest::RuntimeTest {
protected:
    // The switch is on by default, so a test that needs it off or the asset gone calls
    // WriteSettings again.
    void SetUp() override {
        RuntimeTest::SetUp();
        ResetConsent();
        platform::android::ConsentClasses::Install();
        WriteSettings(R"({"enableGoogleConsentMode": true})");
    }
    void TearDown() override {
        ResetConsent();
        engine::AssetCatalog::Instance().Reset();
        RuntimeTest::TearDown();
    }
    // This also deletes the stored TC string and both statuses, so a case has to set its inputs
    // after calling it.
    static void ResetConsent() {
        GoogleConsentModeController::Reset();
        ConsentInformation::Reset();
        platform::sdk::AnalyticsSdk::Reset();
        engine::PlayerPrefs::DeleteAll();
    }

    // A catalogue with the settings asset, or without it for none.
    void WriteSettings(const std::optional<std::string>& json) {
        auto root = assets_.Path();
        // Removing the folder first gets rid of the asset of an earlier call; otherwise passing
        // none would still find the old settings.
        std::filesystem::remove_all(root / "Resources");
        std::filesystem::create_directories(root / "Resources");
        std::ofstream(root / "catalog.json") << R"({"groups": [{"dir": "Resources", "address": "name"}]})";
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before the catalogue is initialized.
        if (json) std::ofstream(root / "Resources" / "GoogleConsentModeSettings.json") << *json;
        engine::AssetCatalog::Instance().Initialize(root);
    }

    static void Eea(UmpStatus consent = UmpStatus::Required) {
        ConsentInformation::SetPrivacyOptionsRequirementStatus(Privacy::Required);
        ConsentInformation::SetConsentStatus(consent);
    }

    // Steps up to ten frames for the task to end. A failed ASSERT leaves this helper but not the
    // calling test, whose later checks still run.
    void Update() {
        auto task = GoogleConsentModeController::UpdateConsentMode();
        for (int i = 0; i < 10 && !task.IsCompleted(); ++i) Step();
        ASSERT_TRUE(task.IsCompleted());
        task.Result();
    }

    // One entry per SetConsent call, so comparing with a list of one also shows that consent was
    // set exactly once.
    static std::vector<Modes> ConsentCalls() {
        std::vector<Modes> out;
        for (const auto& c : platform::sdk::AnalyticsSdk::Calls()) {
            if (c.kind == AnalyticsCall::Kind::SetConsent) out.push_back(c.consentModes);
        }
        return out;
    }

    // The fixture's directory lives until after TearDown, which resets the catalogue before the
    // files go away.
    qmtest::TempDir assets_;
};

// Vendors are given as runs with both ends included: {755, 755} is one vendor, and {1, 754} with
// {756, 800} leaves out just 755. The ranges flag selects the other encoding of the same set.
TcCore With(std::vector<int> purposes, std::vector<std::pair<int, int>> vendors, bool ranges = false) {
    TcCore core;
    core.purposes = std::move(purposes);
    core.vendors.runs = std::move(vendors);
    core.vendors.asRanges = ranges;
    return core;
}

TEST_F(ConsentModeTest, ModesFollowRegionPurposesAndGooglesVendorConsent) {
    // Google's vendor has consent here, but the purposes rest on legitimate interest alone, which
    // must not count as consent.
    TcCore liOnly = With({}, {{755, 755}});
    liOnly.liPurposes = {1, 3, 4, 7};
    // The reverse: the purposes have consent, but vendor 755 is listed under legitimate interest
    // and not among the consented vendors 1 to 2.
    TcCore vendorLiOnly = With({1, 3, 4, 7}, {{1, 2}});
    vendorLiOnly.liVendors.runs = {{755, 755}};
    struct Case {
        const char* name;
        Privacy privacy;
        UmpStatus consent;
        std::string tcString;
        Modes modes;
        const char* line;
    };
    // Outside the region, or with an unknown status, everything is granted even though the string
    // holds no consent. Inside it, vendor 755 comes first: without it all is denied. Then the
    // purposes decide: 1, 3 and 4 without 7 deny AdUserData alone, while 3 and 7 without 1 deny
    // all four, since AdPersonalization also lacks purpose 4.
    const Case cases[] = {
        {"outside the region", Privacy::NotRequired, UmpStatus::Obtained, With({}, {}).Encode(),
         Four("Granted", "Granted", "Granted", "Granted"), "I'm Not EEA User or Unknown"},
        {"status unknown", Privacy::Required, UmpStatus::Unknown, With({}, {}).Encode(),
         Four("Granted", "Granted", "Granted", "Granted"), "I'm Not EEA User or Unknown"},
        {"no vendor 755", Privacy::Required, UmpStatus::Required, With({1, 3, 4, 7}, {{1, 754}, {756, 800}}).Encode(),
         Four("Denied", "Denied", "Denied", "Denied"), "Not Contain Vendor Id 755(Google)"},
        {"purposes 1 3 4 without 7", Privacy::Required, UmpStatus::Obtained, With({1, 3, 4}, {{755, 755}}).Encode(),
         Four("Granted", "Granted", "Denied", "Granted"), "Purpose 1 or 7 Denied"},
        {"all purposes, 755 by range", Privacy::Required, UmpStatus::Obtained,
         With({1, 3, 4, 7}, {{700, 800}}, true).Encode(), Four("Granted", "Granted", "Granted", "Granted"),
         "Purpose 1 and 7 Granted"},
        {"7 without 1", Privacy::Required, UmpStatus::Obtained, With({3, 7}, {{755, 755}}).Encode(),
         Four("Denied", "Denied", "Denied", "Denied"), "Purpose 1 Denied"},
        {"legitimate-interest purposes", Privacy::Required, UmpStatus::Obtained, liOnly.Encode(),
         Four("Denied", "Denied", "Denied", "Denied"), "Purpose 3 or 4 Denied"},
        {"legitimate-interest vendor", Privacy::Required, UmpStatus::Obtained, vendorLiOnly.Encode(),
         Four("Denied", "Denied", "Denied", "Denied"), "Not Contain Vendor Id 755(Google)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before the inputs are set, because it clears the statuses and the stored
        // string.
        ResetConsent();
        qmtest::LogCapture log;
        ConsentInformation::SetPrivacyOptionsRequirementStatus(c.privacy);
        ConsentInformation::SetConsentStatus(c.consent);
        engine::PlayerPrefs::SetString(platform::android::ConsentClasses::TcStringKey, c.tcString);
        Update();
        EXPECT_EQ(ConsentCalls(), std::vector<Modes>{c.modes});
        EXPECT_TRUE(log.Contains("Google Consent Mode -> " + std::string(c.line)));
        std::string expected = "Google Consent Mode -> Setting Consent Mode: ";
        // Builds "AdStorage: Granted, AnalyticsStorage: Granted, ..." with a comma before every
        // pair but the first.
        for (std::size_t i = 0; i < c.modes.size(); ++i) {
            expected += (i ? ", " : "") + c.modes[i].first + ": " + c.modes[i].second;
        }
        EXPECT_TRUE(log.Contains(expected)) << expected;
        // Denied consent is a normal outcome and must not be logged as an error.
        EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    }
}

TEST_F(ConsentModeTest, TheConsentStringIsLoggedMasked) {
    Eea();
    auto tc = With({1}, {{755, 755}}).Encode();
    engine::PlayerPrefs::SetString(platform::android::ConsentClasses::TcStringKey, tc);
    qmtest::LogCapture log;
    Update();
    // The log shows the first and last four characters with the length, enough to compare two
    // strings without revealing the content.
    EXPECT_TRUE(log.Contains("TCString Content: " + tc.substr(0, 4) + "****" + tc.substr(tc.size() - 4) + " (" +
                             std::to_string(tc.size()) + " chars)"));
    EXPECT_FALSE(log.Contains(tc));
}

TEST_F(ConsentModeTest, AnUnreadableStringSetsNothing) {
    // One case stores text that is not a TC string and the other stores nothing. In both, the
    // region check has passed, so the failure comes from the string: one error and no SetConsent
    // call, which leaves the modes as they were.
    for (std::optional<std::string> tc : {std::optional<std::string>("not+a+tc+string"), std::optional<std::string>()}) {
        ResetConsent();
        Eea();
        if (tc) engine::PlayerPrefs::SetString(platform::android::ConsentClasses::TcStringKey, *tc);
        qmtest::LogCapture log;
        Update();
        EXPECT_TRUE(ConsentCalls().empty());
        EXPECT_EQ(log.Count(engine::LogType::Error), 1);
        EXPECT_TRUE(log.Contains("Google Consent Mode -> I must be an EEA User"));
    }
}

TEST_F(ConsentModeTest, NoSwitchNoUpdate) {
    // A missing settings asset counts the same as the switch being off.
    for (std::optional<std::string> asset : {std::optional<std::string>(R"({"enableGoogleConsentMode": false})"),
                                             std::optional<std::string>()}) {
        ResetConsent();
        WriteSettings(asset);
        qmtest::LogCapture log;
        Update();
        EXPECT_TRUE(ConsentCalls().empty());
        // A single line means the update ends at the switch, before the region or the string is
        // looked at.
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains("Google Consent Mode -> GoogleConsentMode Enable: False"));
    }
}

TEST_F(ConsentModeTest, IOSReadsTheStoredPreference) {
    engine::AppInfo::SetPlatform(engine::RuntimePlatform::IOS);
    // With nothing stored the result is nullopt, not an empty string.
    EXPECT_EQ(GoogleConsentModeController::GetTcString(), std::nullopt);
    engine::PlayerPrefs::SetString(platform::android::ConsentClasses::TcStringKey, "abc");
    EXPECT_EQ(GoogleConsentModeController::GetTcString(), "abc");
    // The platform is set through a static call, so it is put back for later tests. The checks
    // above are EXPECT and do not leave the test, so this line is reached even when they fail.
    engine::AppInfo::SetPlatform(engine::RuntimePlatform::Linux);
}

TEST_F(ConsentModeTest, ACallOffTheMainThreadFails) {
    engine::Task<> task;
    // The thread is joined at once, so the task has been assigned before it is read here.
    std::thread([&] { task = GoogleConsentModeController::UpdateConsentMode(); }).join();
    // No frame is stepped, so the call has to return a task that has already failed. The error is
    // carried in the task and not thrown on the calling thread, where it would end the process.
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_NE(task.Exception(), nullptr);
    EXPECT_TRUE(ConsentCalls().empty());
}

}  // namespace
