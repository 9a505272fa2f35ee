/*
 * These tests follow a full-screen ad through pauses, resumes, focus changes and restarts of the
 * process. A pause with an ad on screen leaves a note in the preferences, and the next start sends
 * that note as an event and clears it. The fixture plays the end of the process by resetting the
 * mediation and reloading the preferences from their file, so a test sees just what had been
 * saved. Later tests cover the event about the game's focus after a show and the refusal of
 * interstitials soon after a return.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Player.h"
#include "engine/core/PlayerPrefs.h"
#include "mediation/MediationAdStub.h"
#include "mediation/MediationFixture.h"
#include "mediation/api/AbsAdLoader.h"
#include "mediation/api/VesmerMediation.h"
#include "mediation/bridge/protocol/CommandBridge.h"
#include "mediation/engine/core/Mediation.h"
#include "mediation/engine/models/TriggerData.h"
#include "mediation/engine/prefs/AdPrefs.h"
#include "mediation/engine/tracking/FocusAnalysisUtils.h"
#include "mediation/engine/tracking/FullscreenAdKilledHelper.h"
#include "mediation/engine/utils/BackgroundTriggerChecker.h"
#include "mediation/engine/utils/GameTime.h"

using Corvelle::Analysis::EventParameter;
using Tarnwick::Aider::AbsAdLoader;
using Tarnwick::Aider::FullScreenLoader;
using Tarnwick::Api::AdFormat;
using Tarnwick::Api::VesmerMediation;
using Tarnwick::Core::AdPrefs;
using Tarnwick::Core::BackgroundTriggerChecker;
using Tarnwick::Core::FocusAnalysisUtils;
using Tarnwick::Core::FullscreenAdKilledHelper;
using Tarnwick::Core::GameTime;
using Tarnwick::Core::Mediation;
using Tarnwick::Core::MediationState;
using Tarnwick::Plugins2::Protocol::CommandBridge;

namespace {

// Replaces the analytics with a fake that keeps the sent events in a list. Start and Kill are used
// in turn: Start runs the mediation up to its completion, and Kill leaves the state that the
// following Start finds.
class FullscreenTrackingTest : public qmtest::MediationTest {
protected:
    void SetUp() override {
        MediationTest::SetUp();
        analysis_ = Register<qmtest::AnalysisFake>();
        engine::Debug::SetEcho(false);
    }
    void TearDown() override {
        // The display state is set through a static call, so it is lowered here; otherwise a test
        // that leaves its ad showing would hand that state to the next one.
        FullScreenLoader::UpdateFullscreenAdDisplayState(false);
        engine::Debug::SetEcho(true);
        MediationTest::TearDown();
    }

    // Starts the mediation and runs it until its start-up completed.
    void Start() {
        UseResources();
        // Zeroed for each start, since a count left by an earlier run would end the wait below
        // before this start-up had completed.
        completed_ = 0;
        VesmerMediation::InitializeAsync([this] { ++completed_; });
        ASSERT_TRUE(SettleUntil([&] { return completed_ > 0; }));
        Settle(5);
    }
    // The next run: the mediation's statics anew and the preferences as the
    // file holds them; what was not saved is lost, as when the process ends.
    void Kill() {
        VesmerMediation::Instance().Reset();
        engine::PlayerPrefs::Reload();
        // Events of the ended run go too, so that SentNamed counts what the next run sends.
        analysis_->sent.clear();
    }
    // A full-screen show under way, as the loader starts one.
    static void ShowAd(AdFormat format) {
        FullScreenLoader::UpdateFullscreenAdDisplayState(true);
        FullscreenAdKilledHelper::OnFullScreenAdShow(format);
    }
    // Filters by exact name and keeps the order of sending. A start-up may send other events as
    // well, so the tests look at one name rather than at the whole list.
    std::vector<qmtest::AnalysisFake::Sent> SentNamed(const std::string& name) const {
        std::vector<qmtest::AnalysisFake::Sent> found;
        for (const auto& sent : analysis_->sent) {
            if (sent.name == name) found.push_back(sent);
        }
        return found;
    }
    // Joins the parameters with single spaces in their order, as in "ad_format(Int64): 1
    // time_to_killed(Int64): 2500". A comparison of the text thus checks key, type, value and
    // order together.
    static std::string Parameters(const std::vector<EventParameter>& parameters) {
        std::string text;
        for (const auto& p : parameters) text += (text.empty() ? "" : " ") + p.ToString();
        return text;
    }

    std::shared_ptr<qmtest::AnalysisFake> analysis_;
    int completed_ = 0;
};

TEST_F(FullscreenTrackingTest, AnAdOnScreenWhenTheAppLeavesAndTheProcessEndsIsReportedAtTheNextStartOnce) {
    Start();
    // Read before the show and with the test clock standing still, so the expected time of the
    // kill is exactly this value plus the 2500 ms advanced below.
    const auto shownAt = GameTime::GetTimestamps();
    ShowAd(AdFormat::Interstitial);
    clock_->Advance(engine::TimeSpan::FromMilliseconds(2500));
    // The plug-in reports the pause before the engine's pause returns; the
    // note is on disk by then.
    P().SendPause(true);
    // Nothing in the test saves the preferences before this reload, so the report after the
    // restart proves that the pause itself wrote the note to disk.
    Kill();

    Start();
    const auto killed = SentNamed("lib_fullscreen_ad_killed");
    ASSERT_EQ(killed.size(), 1u);
    EXPECT_EQ(Parameters(killed[0].parameters),
              "ad_format(Int64): 1 killed_timestamp(Int64): " + std::to_string(shownAt + 2500) +
                  " time_to_killed(Int64): 2500");
    // Sending the note also empties it; the second restart below shows that the emptied value
    // reached the file, as a note still on disk would be sent again.
    EXPECT_EQ(AdPrefs::FullscreenAdKilledInfo(), "");

    Kill();
    Start();
    EXPECT_TRUE(SentNamed("lib_fullscreen_ad_killed").empty()) << "sent once";
}

TEST_F(FullscreenTrackingTest, AReturnBeforeTheEndOrALeaveWithNoAdShowingLeavesNothingToReport) {
    // Each case lacks one part of a kill: the pause is followed by a resume, there is no ad, or
    // there is no pause.
    const struct {
        const char* name;
        bool adShowing;
        std::vector<std::string> commands;
    } cases[] = {
        {"the app came back", true, {"zt://cmd/app_paused", "zt://cmd/app_resumed"}},
        {"no ad on screen", false, {"zt://cmd/app_paused"}},
        {"a resume alone", true, {"zt://cmd/app_resumed"}},
    };
    for (const auto& c : cases) {
        // Each case begins as a new run, so neither a note nor an event of the case before can
        // decide its result.
        Kill();
        Start();
        if (c.adShowing) ShowAd(AdFormat::Reward);
        for (const auto& command : c.commands) EXPECT_EQ(CommandBridge::ExecuteCmdFromNative(command), std::nullopt);
        FullScreenLoader::UpdateFullscreenAdDisplayState(false);
        // Saved on purpose: a wrong note that was still only in memory would be lost in Kill, and
        // the test would pass without having checked anything.
        engine::PlayerPrefs::Save();
        Kill();
        Start();
        EXPECT_TRUE(SentNamed("lib_fullscreen_ad_killed").empty()) << c.name;
        EXPECT_EQ(AdPrefs::FullscreenAdKilledInfo(), "") << c.name;
    }
}

TEST_F(FullscreenTrackingTest, AShowEventsParametersFollowTheNoteAndANewShowDropsThem) {
    Start();
    ShowAd(AdFormat::Reward);
    // The impression event must not add to the note, which is why its parameter is called ignored;
    // the show event after it does add.
    FullscreenAdKilledHelper::OnAdAnalyticsEventSend(AdFormat::Reward, "reward_ad_impression", {{"ignored", 1}});
    FullscreenAdKilledHelper::OnAdAnalyticsEventSend(
        AdFormat::Reward, "reward_ad_show", {{"impression_scene", "home"}, {"ad_format", 7}, {"revenue", 1.5}});
    CommandBridge::ExecuteCmdFromNative("zt://cmd/app_paused");
    Kill();
    Start();
    auto killed = SentNamed("lib_fullscreen_ad_killed");
    ASSERT_EQ(killed.size(), 1u);
    // A show parameter of the same key takes the earlier one's place.
    EXPECT_EQ(Parameters(killed[0].parameters).substr(0, 18), "ad_format(Int64): ");
    // The 7 stands where the note's own ad_format stood, directly before killed_timestamp, so the
    // value was replaced in place and not appended as a second key.
    EXPECT_NE(Parameters(killed[0].parameters).find("ad_format(Int64): 7 killed_timestamp"), std::string::npos);
    // The show event listed ad_format between these two. It moved to the note's place, which
    // leaves the scene and the revenue next to each other.
    EXPECT_NE(Parameters(killed[0].parameters).find("impression_scene(String): home revenue(Double): 1.5"),
              std::string::npos)
        << Parameters(killed[0].parameters);
    EXPECT_EQ(Parameters(killed[0].parameters).find("ignored"), std::string::npos);

    // This show gets no show event of its own, so a scene in its report could only come from the
    // reward ad before it.
    ShowAd(AdFormat::Interstitial);
    CommandBridge::ExecuteCmdFromNative("zt://cmd/app_paused");
    Kill();
    Start();
    killed = SentNamed("lib_fullscreen_ad_killed");
    ASSERT_EQ(killed.size(), 1u);
    EXPECT_EQ(Parameters(killed[0].parameters).find("impression_scene"), std::string::npos) << "another ad's";
}

TEST_F(FullscreenTrackingTest, ANoteThatIsNoJsonIsDroppedWithAnErrorAndTheStartUpGoesOn) {
    // An object cut off in the middle, plain text, and an array. The last is valid JSON, but a
    // note has to be an object.
    for (const char* note : {"{\"ad_format\":1,", "not json", "[1,2]"}) {
        Kill();
        engine::PlayerPrefs::SetString(FullscreenAdKilledHelper::KeyFullscreenKilledInfo, note);
        engine::PlayerPrefs::Save();
        // The capture opens before Start because the error is logged while the mediation starts
        // up.
        qmtest::LogCapture log;
        Start();
        EXPECT_EQ(completed_, 1) << note;
        EXPECT_EQ(Mediation::Instance().State(), MediationState::Initialized) << note;
        EXPECT_TRUE(SentNamed("lib_fullscreen_ad_killed").empty()) << note;
        EXPECT_TRUE(log.Contains("lib_zt_fullscreen_ad_killed_info is no JSON object")) << note;
        Kill();
        EXPECT_EQ(AdPrefs::FullscreenAdKilledInfo(), "") << note << ": cleared on disk, so never tried again";
    }
}

TEST_F(FullscreenTrackingTest, TheFocusEventTellsWhetherTheAdTookTheFocusAndComesOncePerShow) {
    const auto ad = [](AdFormat format) {
        return std::make_shared<qmtest::MediationAdStub>(
            std::make_shared<Tarnwick::Core::Api::RequestParameter>(format, "scene", "p1"), nullptr);
    };
    // The first watch sees a gain with no loss before it, so the ad did not take the focus and the
    // event says False. The second sees a loss and then a gain, and says True.
    FocusAnalysisUtils::SendEventWhenFocusAfterShowAd(ad(AdFormat::Reward));
    P().SendFocus(true);
    Step();
    FocusAnalysisUtils::SendEventWhenFocusAfterShowAd(ad(AdFormat::Interstitial));
    P().SendFocus(false);
    P().SendFocus(true);
    P().SendFocus(true);  // the watch ended at the first gain
    Step();

    const auto focused = SentNamed("lib_ad_game_focused");
    ASSERT_EQ(focused.size(), 2u);
    EXPECT_EQ(Parameters(focused[0].parameters), "ad_style(Int64): 2 switch_to_ad_activity(String): False");
    EXPECT_EQ(Parameters(focused[1].parameters), "ad_style(Int64): 1 switch_to_ad_activity(String): True");

    // This watch is dropped by the reset before any focus change, so the loss and the gain that
    // follow leave the count at two.
    FocusAnalysisUtils::SendEventWhenFocusAfterShowAd(ad(AdFormat::Reward));
    VesmerMediation::Instance().Reset();
    P().SendFocus(false);
    P().SendFocus(true);
    Step();
    EXPECT_EQ(SentNamed("lib_ad_game_focused").size(), 2u) << "a reset drops the watch";
}

TEST_F(FullscreenTrackingTest, AnInterstitialSoonAfterTheAppCameBackIsRefusedOtherTriggersAreNot) {
    AbsAdLoader interstitial(AdFormat::Interstitial, "p1");
    AbsAdLoader reward(AdFormat::Reward, "p2");
    P().SendPause(true);
    P().SendPause(false);  // the plug-in notes the time of the return
    // The limit lies after 5 seconds: an interstitial is refused at 3 and still at 5, and allowed
    // at 6. A reward ad, or a trigger that ignores the check, passes at 3 already.
    const struct {
        double secondsAfterResume;
        AbsAdLoader* loader;
        bool ignoreCheck;
        bool allowed;
    } cases[] = {
        {3, &interstitial, false, false}, {3, &reward, false, true},      {3, &interstitial, true, true},
        {5, &interstitial, false, false}, {6, &interstitial, false, true},
    };
    // Taken once, before the loop. Each case sets the clock from this point, so the seconds do not
    // add up from case to case.
    const auto resumedAt = engine::DateTime::UtcNow();
    for (const auto& c : cases) {
        clock_->Set(resumedAt + engine::TimeSpan::FromSeconds(c.secondsAfterResume));
        Tarnwick::Api::TriggerParams params;
        params.IgnoreBackgroundTriggerCheck = c.ignoreCheck;
        const Tarnwick::Core::TriggerData trigger(c.loader, "scene", params);
        EXPECT_EQ(BackgroundTriggerChecker::CanTrigger(trigger), c.allowed)
            << c.secondsAfterResume << " s, format " << static_cast<int>(c.loader->GetAdFormat()) << ", ignore "
            << c.ignoreCheck;
    }
}

}  // namespace
