/*
 * Checks how a player's answer to the privacy terms is taken over, stored, sent and shown. An
 * answer goes from PrivacyModule into a JSON manifest on disk and out as an analytics event, while
 * the web panel's buttons lead back to the same answer on the main thread. The module's archive is
 * static and outlives a single PrivacyModule, so a test that plays a restart resets the archive
 * cache and the module's archive before it builds the next instance. Panel work is read back from
 * the calls the Android bridge recorded.
 */
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "analytics/AnalyticsFixture.h"
#include "analytics/PrivacyModule.h"
#include "engine/core/AppInfo.h"
#include "engine/core/File.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/scene/Screen.h"
#include "platform/android/AndroidBridge.h"
#include "platform/android/WebPanel.h"

namespace {

using namespace Corvelle::Analysis;
using platform::android::AndroidBridge;
using platform::android::JavaCallKind;
namespace fs = std::filesystem;

// Sets the terms to version 1.1, the number most expected values are traced from, and adds readers
// for the places an answer shows up: the manifest, the sent events and the recorded panel calls.
class PrivacyModuleTest : public qmtest::AnalyticsTest {
protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        settings_->PrivacySetting->PrivacyVersion = 1.1f;
        settings_->PrivacySetting->TermsOfServiceUrl = "https://www.quillmarsh.com/terms.html";
        settings_->PrivacySetting->PrivacyPolicyUrl = "https://www.quillmarsh.com/privacy.html";
        // A leftover privacyIsAgreed would be taken over as an earlier release's answer, so every
        // test starts with no preferences.
        engine::PlayerPrefs::DeleteAll();
    }
    void TearDown() override {
        // Undoes the safe area that the panel test sets; the base is torn down last, in reverse
        // order of SetUp.
        engine::Screen::Reset();
        engine::PlayerPrefs::DeleteAll();
        AnalyticsTest::TearDown();
    }
    fs::path ManifestPath() const {
        return fs::path(engine::AppInfo::PersistentDataPath()) / "ObjectFiles" / "lib_privacy_manifest.json";
    }
    nlohmann::json Manifest() {
        // Settles before opening the file, since an answer may reach the disk only some frames
        // later; parse throws on a missing or half-written manifest.
        Settle();
        std::ifstream in(ManifestPath());
        return nlohmann::json::parse(in);
    }
    // Keeps order and repeats, so one comparison covers both the sequence and the number of
    // events.
    std::vector<std::string> SentNames() const {
        std::vector<std::string> out;
        for (const auto& e : FirebaseEvents()) out.push_back(e.name);
        return out;
    }
    // Filters the bridge's log by class and keeps the call order. The result is a copy, so it has
    // to be fetched again to see later calls.
    std::vector<platform::android::JavaCall> PanelCalls() const {
        std::vector<platform::android::JavaCall> out;
        for (const auto& c : AndroidBridge::Calls()) {
            if (c.className == "com.web.WebPanel") out.push_back(c);
        }
        return out;
    }
};

// Each row plays an update from a release that kept the answer in PlayerPrefs. In the second row
// the stored 0 becomes a refusal, yet 1.0 is still carried over as the version that was answered,
// and against the current 1.1 the terms count as not processed.
TEST_F(PrivacyModuleTest, TheFirstUseTakesOverTheEarlierReleasesAnswer) {
    struct Case {
        const char* name;
        // An empty optional leaves the key out, which differs from a stored 0: a missing key reads
        // as not refused, a 0 as refused.
        std::optional<int> agreedPref;
        std::optional<float> versionPref;
        bool refused;
        float agreed;
        bool processed;
    };
    const Case cases[] = {
        {"a fresh install", std::nullopt, std::nullopt, false, 0.0f, false},
        {"refused 1.0 earlier", 0, 1.0f, true, 1.0f, false},
        {"agreed 1.1 earlier", 1, 1.1f, false, 1.1f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::PlayerPrefs::DeleteAll();
        if (c.agreedPref) engine::PlayerPrefs::SetInt("privacyIsAgreed", *c.agreedPref);
        if (c.versionPref) engine::PlayerPrefs::SetFloat("privacyAgreedVersion", *c.versionPref);
        // The preferences have to be in place by now, because the takeover happens at the first
        // use.
        PrivacyModule privacy;
        EXPECT_EQ(privacy.PrivacyIsRefused(), c.refused);
        EXPECT_EQ(PrivacyModule::IsPrivacyRefused(), c.refused);
        EXPECT_EQ(privacy.PrivacyAgreedVersion(), c.agreed);
        EXPECT_EQ(privacy.PrivacyVersion(), 1.1f);
        EXPECT_EQ(AnalysisExtension::PrivacyIsProcessed(&privacy), c.processed);
        auto json = Manifest();
        // A fresh install is written as agreed with version 0. Not refused is therefore not the
        // same as processed; the version tells the two apart.
        EXPECT_EQ(json["privacyIsAgreed"], !c.refused);
        // Narrowed to float before comparing: a JSON number is read as a double, and 1.1 as a
        // double does not equal 1.1f.
        EXPECT_EQ(json["proceedPrivacyVersion"].get<float>(), c.agreed);
        EXPECT_EQ(json["latestPrivacyVersion"].get<float>(), 0.0f);
        EXPECT_EQ(json["lastCheckedTimestamp"], 0);
        // Read, never written.
        EXPECT_EQ(engine::PlayerPrefs::HasKey("privacyIsAgreed"), c.agreedPref.has_value());
        if (c.agreedPref) {
            EXPECT_EQ(engine::PlayerPrefs::GetInt("privacyIsAgreed"), *c.agreedPref);
        }
        EXPECT_FALSE(engine::PlayerPrefs::HasKey("PrivacyAgreedVersion"));
        // An open archive or a manifest left from this row would answer for the next one, so
        // memory is dropped first and then the file.
        Plinthar::Archive::ArchiveCache::Reset();
        PrivacyModule::ResetArchive();
        fs::remove(ManifestPath());
    }
}

TEST_F(PrivacyModuleTest, EveryAnswerIsSavedAndSentAndAnAgreementCoversTheNewestVersion) {
    StartModule();
    PrivacyModule privacy;
    // The newest known version is now 1.2, above the configured 1.1, and agreeing must record the
    // higher one. Where this field stays 0, as in the button test below, the same answer records
    // 1.1.
    PrivacyModule::Archive()->MemoryValue()->latestPrivacyVersion = 1.2f;
    privacy.SetPrivacyIsRefused(false);
    EXPECT_EQ(privacy.PrivacyAgreedVersion(), 1.2f);
    EXPECT_TRUE(AnalysisExtension::PrivacyIsProcessed(&privacy));
    privacy.SetPrivacyIsRefused(true);
    // Repeating the same refusal is not swallowed: it gives a second privacy_decline, and the
    // agreed version still reads 1.2.
    privacy.SetPrivacyIsRefused(true);
    EXPECT_TRUE(privacy.PrivacyIsRefused());
    EXPECT_EQ(privacy.PrivacyAgreedVersion(), 1.2f);
    Frames(4);
    EXPECT_EQ(SentNames(), (std::vector<std::string>{"privacy_agree", "privacy_decline", "privacy_decline"}));
    auto json = Manifest();
    EXPECT_EQ(json["privacyIsAgreed"], false);
    EXPECT_EQ(json["proceedPrivacyVersion"].get<float>(), 1.2f);
}

TEST_F(PrivacyModuleTest, ThePanelShowsThePageWithItsStyleBelowTheSafeArea) {
    struct Case {
        const char* name;
        PrivacyAgreementType type;
        PrivacyType privacyType;
        float safeTop;  // the safe area's upper edge, from the bottom
        int style;
        // Whole number expected for the panel's offset. An edge at 2035.5 lies 99.5 below the 2135
        // of the other rows and gives 99, so the half is dropped, not rounded up.
        int top;
        const char* url;
    };
    const Case cases[] = {
        {"terms", PrivacyAgreementType::TermsOfService, PrivacyType::AgreeOrRefused, 2135, 1, 0,
         "https://www.quillmarsh.com/terms.html"},
        {"policy to answer", PrivacyAgreementType::PrivacyPolicy, PrivacyType::AgreeOrRefused, 2035.5f, 2, 99,
         "https://www.quillmarsh.com/privacy.html"},
        {"policy agreed by default", PrivacyAgreementType::PrivacyPolicy, PrivacyType::DefaultAgree, 2135, 1, 0,
         "https://www.quillmarsh.com/privacy.html"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings_->PrivacySetting->PrivacyType = c.privacyType;
        // The rectangle starts at 100, so its height is safeTop minus 100 to put the upper edge on
        // safeTop: 1935.5 high for an edge at 2035.5.
        engine::Screen::SetSafeArea(engine::Rect(0, 100, 1080, c.safeTop - 100));
        AndroidBridge::ClearCalls();
        PrivacyModule privacy;
        privacy.OpenPrivacyWeb(c.type);
        auto calls = PanelCalls();
        // Stops the test here if a call is missing, before the indexes below run past the end.
        ASSERT_EQ(calls.size(), 3u);
        EXPECT_EQ(calls[0].kind, JavaCallKind::Constructor);
        EXPECT_EQ(calls[1].member, "Init");
        ASSERT_EQ(calls[1].args.size(), 4u);
        // std::get checks the type as well, since it throws if the argument is not a 32-bit
        // integer.
        EXPECT_EQ(std::get<std::int32_t>(calls[1].args[0]), c.style);
        EXPECT_EQ(std::get<std::int32_t>(calls[1].args[1]), c.top);
        EXPECT_EQ(std::get<std::int32_t>(calls[1].args[2]), 0);
        EXPECT_EQ(platform::android::ToString(calls[2].args[0]), platform::android::ToString(std::string(c.url)));
        privacy.ReleasePrivacyWeb();
        EXPECT_EQ(PanelCalls().back().member, "Destroy");
    }
    PrivacyModule privacy;
    // A value outside the known agreement types must throw instead of loading some page.
    EXPECT_THROW(privacy.OpenPrivacyWeb(static_cast<PrivacyAgreementType>(7)), std::out_of_range);
}

TEST_F(PrivacyModuleTest, ASecondOpenReusesThePanel) {
    PrivacyModule privacy;
    auto* first = privacy.OpenPrivacyWeb(PrivacyAgreementType::PrivacyPolicy);
    auto* second = privacy.OpenPrivacyWeb(PrivacyAgreementType::TermsOfService);
    EXPECT_EQ(first, second);
    std::vector<std::string> members;
    for (const auto& c : PanelCalls()) members.push_back(c.member);
    // One constructor and one Init, then a LoadURL per open: the second request changes the page
    // inside the same panel.
    EXPECT_EQ(members, (std::vector<std::string>{"<init>", "Init", "LoadURL", "LoadURL"}));
    EXPECT_EQ(platform::android::WebPanel::LoadedUrl(), "https://www.quillmarsh.com/terms.html");
}

TEST_F(PrivacyModuleTest, APanelButtonPressedOnThePanelsThreadIsAnsweredOnTheMainThreadInOrder) {
    struct Case {
        const char* press;
        std::vector<std::string> order;
        bool refusedAfter;
    };
    const Case cases[] = {
        {"OnPerformActionAgree", {"agree (stored: agreed 1.1)", "close (Destroy called)"}, false},
        {"OnPerformActionReject", {"refuse (stored: refused)", "close (Destroy called)"}, true},
        {"OnWebClose", {"close (Destroy called)"}, true},
    };
    StartModule();
    PrivacyModule privacy;
    // Starts from a refusal so that the agree row has a stored answer to change.
    privacy.SetPrivacyIsRefused(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.press);
        std::vector<std::string> order;
        auto* web = privacy.OpenPrivacyWeb(PrivacyAgreementType::PrivacyPolicy);
        // Each listener records the state it finds when it runs, which proves that the answer was
        // stored before the listeners were told.
        auto agree = web->AddOnAgreeEvent([&](const void*) {
            order.push_back(!privacy.PrivacyIsRefused() && privacy.PrivacyAgreedVersion() == 1.1f
                                ? "agree (stored: agreed 1.1)"
                                : "agree (not stored)");
        });
        auto refuse = web->AddOnRefuseEvent([&](const void*) {
            order.push_back(privacy.PrivacyIsRefused() ? "refuse (stored: refused)" : "refuse (not stored)");
        });
        auto close = web->AddOnCloseEvent([&](const void*) {
            order.push_back(PanelCalls().back().member == "Destroy" ? "close (Destroy called)" : "close (panel open)");
        });
        std::thread pressing;
        ASSERT_TRUE(platform::android::WebPanel::Press(c.press, pressing));
        // After the join the press has fully returned, so an empty list shows that the listeners
        // were put off until the Step on this thread.
        pressing.join();
        EXPECT_TRUE(order.empty());  // nothing runs on the panel's thread
        Step();
        EXPECT_EQ(order, c.order);
        // Closing without an answer keeps the previous one: the last row follows the reject row,
        // so the refusal still stands.
        EXPECT_EQ(privacy.PrivacyIsRefused(), c.refusedAfter);
        // The listeners hold a reference to this turn's order list, so they are removed before it
        // goes out of scope.
        web->RemoveOnAgreeEvent(agree);
        web->RemoveOnRefuseEvent(refuse);
        web->RemoveOnCloseEvent(close);
        // Released: the next open makes a new panel.
        AndroidBridge::ClearCalls();
        privacy.LoadPrivacyWeb();
        privacy.ReleasePrivacyWeb();
    }
    Frames(3);
    // The first decline comes from the set-up above, then one event each for agree and reject;
    // closing sends none.
    EXPECT_EQ(SentNames(), (std::vector<std::string>{"privacy_decline", "privacy_agree", "privacy_decline"}));
}

// The player answers the terms and the process dies the moment the answer
// reaches the disk: every later write fails as after a kill, and nothing
// is saved at pause or quit. The next start must not ask again.
TEST_F(PrivacyModuleTest, AnAnswerSurvivesAKillRightAfterIt) {
    PrivacyModule privacy;
    // Lets writes from the construction finish, so that the rename seen by the hook belongs to the
    // answer.
    Settle();
    // Atomic because the hook may run on the thread that writes the file while the loop below
    // polls the flag.
    std::atomic<bool> dead{false};
    engine::File::SetFaultHook([&](engine::WriteStage stage, const fs::path& target) {
        // Tested before the flag is set, so the manifest's own rename passes and every stage after
        // it throws, whatever the file.
        if (dead) throw std::runtime_error("the process was killed");
        if (target.filename() == "lib_privacy_manifest.json" && stage == engine::WriteStage::Renamed) dead = true;
    });
    ASSERT_FALSE(AnalysisExtension::PrivacyIsProcessed(&privacy));
    privacy.SetPrivacyIsRefused(false);  // the answer, as start-up gives it
    // Sleeps for at most 500 times 10 ms, about five seconds. Only frames are stepped, because
    // asking for a save here would hide that none came by itself.
    for (int i = 0; i < 500 && !dead; ++i) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(dead) << "the answer never reached the disk by itself";

    // The hook refers to locals of this test and would fail every further write, so it is taken
    // out before the next start.
    engine::File::SetFaultHook({});
    Plinthar::Archive::ArchiveCache::Reset();  // the next start
    PrivacyModule::ResetArchive();
    PrivacyModule next;
    EXPECT_TRUE(AnalysisExtension::PrivacyIsProcessed(&next));
}

}  // namespace
