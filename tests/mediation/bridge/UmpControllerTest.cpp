/*
 * Checks how UmpController gathers ad consent: when the handler runs, when a form is shown, and
 * which analytics events are sent. A test scripts ConsentInformation, calls Gather and then
 * advances frames, because the answers arrive over later frames. Event order and parameters are
 * read from a recording fake, and completions_ counts handler runs. The remaining tests cover a
 * lost network, consent mode updates that must queue, and a purposes string that refuses tracking.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/consent/GoogleConsentModeController.h"
#include "engine/core/AppInfo.h"
#include "mediation/bridge/consent/UmpController.h"
#include "mediation/engine/core/Mediation.h"
#include "mediation/engine/prefs/PrefsManager.h"
#include "mediation/MediationFixture.h"

using platform::sdk::ConsentInformation;
using platform::sdk::ConsentScript;
using platform::sdk::ConsentStatus;
using Tarnwick::Extension::UmpController;

namespace {

class UmpControllerTest : public qmtest::MediationTest {
protected:
    void SetUp() override {
        MediationTest::SetUp();
        analysis_ = Register<qmtest::AnalysisFake>();
    }

    // Gathers once more; the number of handler calls so far.
    void Gather(bool firstOpen = true) {
        // The handler counts each run and ignores the error, so a gathering that ended with an
        // error would count too. It captures this, so frames that may call it have to run while
        // the fixture is alive.
        UmpController::GatherConsent(firstOpen, [this](std::optional<platform::sdk::FormError>) { ++completions_; });
    }
    std::vector<std::string> Events() const {
        std::vector<std::string> names;
        for (const auto& sent : analysis_->sent) names.push_back(sent.name);
        return names;
    }
    std::string Param(const std::string& event, const std::string& key) const {
        for (const auto& sent : analysis_->sent) {
            if (sent.name != event) continue;
            for (const auto& p : sent.parameters)
                if (p.Key() == key) return p.ValueText();
        }
        return "<none>";
    }

    std::shared_ptr<qmtest::AnalysisFake> analysis_;
    // Counts handler runs, not gatherings, so a handler called twice for one gathering shows up as
    // one too many.
    int completions_ = 0;
};

TEST_F(UmpControllerTest, ConsentAlreadyObtainedCompletesAtOnceShowsNoFormAndCountsOnce) {
    // These two calls set what is known before the update; the script below sets what the update
    // will answer.
    ConsentInformation::SetConsentStatus(ConsentStatus::Obtained);
    ConsentInformation::SetCanRequestAds(true);
    ConsentScript script;
    script.Status = ConsentStatus::Obtained;
    ConsentInformation::SetScript(script);
    Gather(false);
    EXPECT_EQ(completions_, 1) << "ads may be asked already";
    Frames(5);  // the update answers: a second completion of the same gathering
    EXPECT_EQ(completions_, 1);
    Gather(false);
    Frames(5);
    EXPECT_EQ(completions_, 2);
    EXPECT_EQ(ConsentInformation::ConsentFormsShown(), 0);
    // The second gathering adds just another status update. The app-open event and the start of
    // the SDK are not repeated.
    EXPECT_EQ(Events(), (std::vector<std::string>{"UMP_status_app_open", "UMP_SDK_init", "UMP_status_update",
                                                  "UMP_status_update"}));
    // Not a first open, so the earlier status is reported: 3 is Obtained.
    EXPECT_EQ(Param("UMP_status_app_open", "last_consent"), "3");
}

TEST_F(UmpControllerTest, RequiredConsentShowsTheFormThenStartsTheSdkOnce) {
    // Ads stay blocked until the form is done, so the handler cannot run early as it does when
    // consent is already there.
    ConsentScript script;
    script.Status = ConsentStatus::Required;
    script.CanRequestAds = false;
    ConsentInformation::SetScript(script);
    Gather(true);
    Frames(6);
    EXPECT_EQ(completions_, 1);
    EXPECT_EQ(ConsentInformation::ConsentFormsShown(), 1);
    EXPECT_TRUE(UmpController::CanRequestAds());
    // The SDK starts after the dialog result, not after the status update.
    EXPECT_EQ(Events(), (std::vector<std::string>{"UMP_status_app_open", "UMP_status_update", "UMP_show_dialog",
                                                  "UMP_dialog_result", "UMP_SDK_init"}));
    EXPECT_EQ(Param("UMP_status_app_open", "last_consent"), "-1") << "the first open";
    // The form changes the status from 2, Required, to 3, Obtained.
    EXPECT_EQ(Param("UMP_show_dialog", "consent_status"), "2");
    EXPECT_EQ(Param("UMP_dialog_result", "consent_status"), "3");
    EXPECT_EQ(Param("UMP_status_update", "error"), "<none>");
}

TEST_F(UmpControllerTest, WithoutANetworkTheGatheringWaitsAndASecondOneStartsNothing) {
    // The network is taken away before gathering, so the first update fails and the handler is
    // held back.
    engine::AppInfo::SetInternetReachability(engine::NetworkReachability::NotReachable);
    Tarnwick::Core::Mediation::Instance().SetDebugMode(true);  // the log shows
    Gather();
    Frames(5);
    EXPECT_EQ(completions_, 0);
    EXPECT_EQ(Param("UMP_status_update", "error"), "Error making request: network unavailable.");
    EXPECT_TRUE(LogHas("Wait until net available"));
    // Gathering again while the first is waiting must not send a second request, which the update
    // count of 1 confirms.
    Gather();
    Frames(5);
    EXPECT_EQ(ConsentInformation::UpdateCount(), 1) << "the second gathering only noted its flag";
    engine::AppInfo::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    Frames(70);  // the network is checked once a second
    // Two gatherings were asked for, but the retry after the network returns ends in one
    // completion and one further update.
    EXPECT_EQ(completions_, 1);
    EXPECT_EQ(ConsentInformation::UpdateCount(), 2);
    EXPECT_TRUE(UmpController::CanRequestAds());
}

TEST_F(UmpControllerTest, ConsentModeUpdatesRunOneAtATime) {
    // The reset makes the first update take at least a frame, so it is still running when the
    // second is asked for.
    Pellucid::GoogleConsentModeController::Reset();  // its settings load again, over a frame
    UseResources({{"GoogleConsentModeSettings", R"({"enableGoogleConsentMode":true})"}});
    auto first = UmpController::UpdateConsentMode();
    auto second = UmpController::UpdateConsentMode();
    EXPECT_TRUE(UmpController::IsConsentModeUpdating());
    std::vector<int> order;
    // Both handlers are attached before any frame runs, so neither completion can be missed and
    // the order list shows the real sequence.
    first.OnCompleted([&] { order.push_back(1); });
    second.OnCompleted([&] {
        order.push_back(2);
        EXPECT_TRUE(first.IsCompleted()) << "the second began after the first";
    });
    Frames(10);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    // The flag must fall once both updates are done, not stay set by the queue.
    EXPECT_FALSE(UmpController::IsConsentModeUpdating());
}

TEST_F(UmpControllerTest, ANoughtInThePurposesRefusesTrackingAndIsReportedOnce) {
    engine::AppInfo::SetPlatform(engine::RuntimePlatform::IOS);
    // Eleven digits with a 0 in the sixth place: a single refused purpose is enough to report
    // att_status as false.
    Tarnwick::Core::PrefsManager::Prefs().SetString("IABTCF_PurposeConsents", "11111011111");
    ConsentScript script;
    script.Status = ConsentStatus::Obtained;
    ConsentInformation::SetScript(script);
    // The second run follows a restart, so the report is held to one across sessions, not just
    // within one, while the handler still runs each time.
    for (int run = 0; run < 2; ++run) {
        if (run) Restart();
        Gather(false);
        Frames(5);
    }
    EXPECT_EQ(completions_, 2);
    int reported = 0;
    // The comparison adds 1 for a matching name and 0 for another.
    for (const auto& name : Events()) reported += name == "UMP_status_ATT_status";
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(Param("UMP_status_ATT_status", "att_status"), "false");
    // The purposes string is reported whole, not just the place that was refused.
    EXPECT_EQ(Param("UMP_status_ATT_status", "purpose_status"), "11111011111");
}

}  // namespace
