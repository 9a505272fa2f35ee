#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "game/LevelFixture.h"
#include "game/data/records/GuideSaveData.h"
#include "game/data/records/UserData.h"
#include "game/features/guide/GuideMgr.h"
#include "game/services/AdManager.h"
#include "game/services/UIAdLoadView.h"
#include "game/ui/shell/ToastManager.h"
#include "game/ui/shell/UIToast.h"
#include "mediation/api/VesmerMediation.h"

using Tarnwick::Api::VesmerMediation;
using IResult = AdManager::InterstitialResult;
using RResult = AdManager::RewardResult;

namespace {

class AdManagerTest : public qmtest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // A running tutorial holds the banner back, so the guide manager is shut down before the
        // ads start.
        GuideMgr::Instance().Deinit();
        StartAds();
    }
    void TearDown() override {
        Frames(2 * 60);  // a toast's wait ends, so none outlives the test
        ToastManager::Instance().Deinit();
        GuideMgr::Instance().Deinit();
        LevelFixture::TearDown();
    }

    static AdManager& Ads() { return AdManager::Instance(); }
    static VesmerMediation& Mediation() { return VesmerMediation::Instance(); }
    void AdReady(bool ready, qmtest::StandInAds::Reward reward = qmtest::StandInAds::Reward::Rewarded) {
        UseAds(ready, reward);
    }
    static void OpenedLevel(int passed, int newLevel) {
        auto& user = DataCenter::Instance().UserData();
        user.SetPassedClassicLevelID(passed);
        user.SetNewClassicLevelID(newLevel);
    }
    bool Loading() const { return manager_->GetWindow<UIAdLoad>() != nullptr; }
    // With several toasts the last one found wins. With none the text is empty, which the tests
    // read as no toast shown.
    static std::string Toast() {
        std::string text;
        for (auto* toast : ToastManager::Instance().Root()->GetComponentsInChildren<UIToast>()) text = toast->TipText->GetText();
        return text;
    }
    // Looked up in the string table and not written out, so the check follows the text of entry
    // 66.
    static std::string ToastText66() { return GameFramework::Config::ConfigTables::Instance().StringTableDict().at(66).description; }

    // Runs frames until `done` holds, at most `limit`; the frames it took.
    int RunUntil(const std::function<bool()>& done, int limit = 600) {
        int n = 0;
        // The condition is tested before the first step, so a request that has already ended costs
        // 0 frames. Reaching the limit is not reported as a failure, so the caller has to check
        // the outcome itself.
        while (!done() && n < limit) {
            Step();
            ++n;
        }
        return n;
    }

    // The plug-in's calls of that name for one client handle.
    int PluginCalls(const std::string& name, std::int64_t handle) const {
        int n = 0;
        // The log is read from its start on each call, so the counts are running totals and not
        // what happened since the last check.
        std::ifstream in(dataDir_.Path() / "ad_plugin" / "calls.jsonl");
        for (std::string line; std::getline(in, line);) {
            // Parsing with exceptions off turns an incomplete or broken line into a discarded
            // value, which is not an object and is skipped below.
            const auto json = nlohmann::json::parse(line, nullptr, false);
            if (json.is_object() && json.value("call", "") == name && json["args"][0] == handle) ++n;
        }
        return n;
    }
    // The client of the banner that loaded last.
    std::int64_t BannerHandle() const {
        std::int64_t handle = 0;
        std::ifstream in(dataDir_.Path() / "ad_plugin" / "calls.jsonl");
        for (std::string line; std::getline(in, line);) {
            const auto json = nlohmann::json::parse(line, nullptr, false);
            // Each match overwrites the handle, so the latest load in the log wins and 0 means
            // that no banner has loaded. The prefix test picks the banner's units out of all the
            // OnAdLoaded callbacks.
            if (json.is_object() && json.value("callback", "") == "OnAdLoaded" &&
                json["args"][0].get<std::string>().rfind("ca-app-pub-0000111122223333/100000000", 0) == 0) {
                handle = json.value("handle", std::int64_t{0});
            }
        }
        return handle;
    }

    std::vector<std::string> results_;
    // Success and Failed note both the callback that ran and the value it was given, so a success
    // callback handed Failure shows up as "success:Failure".
    AdManager::InterstitialCallback Success() {
        return [this](IResult r) { results_.push_back(r == IResult::Success ? "success:Success" : "success:Failure"); };
    }
    AdManager::InterstitialCallback Failed() {
        return [this](IResult r) { results_.push_back(r == IResult::Failure ? "failed:Failure" : "failed:Success"); };
    }
    // The result is kept as its enum number: "no:2" means the callback tagged "no" ran with value
    // 2.
    AdManager::RewardCallback Reward(const std::string& tag) {
        return [this, tag](RResult r) { results_.push_back(tag + ":" + std::to_string(static_cast<int>(r))); };
    }
};

TEST_F(AdManagerTest, TheBannerComesFromTheOpeningOfClassicLevelThree) {
    struct Case {
        int passed, newLevel;
        bool shown;
    };
    // Passed 2 is the boundary. With level 3 still recorded as new the banner is held back; with
    // -1 in that record it shows. With 5 passed, a new level 6 does not hold it back.
    for (const Case& c : {Case{-1, -1, false}, Case{1, 2, false}, Case{2, 3, false}, Case{2, -1, true}, Case{5, 6, true}}) {
        // Each row starts from a hidden banner, so one left by the row before cannot pass for this
        // row's result.
        Ads().HideBannerAd();
        OpenedLevel(c.passed, c.newLevel);
        Ads().ShowBannerAd();
        EXPECT_EQ(Ads().IsBannerShow(), c.shown) << c.passed << "/" << c.newLevel;
        EXPECT_EQ(Ads().BannerLoader().MeanBannerShown(), c.shown);
    }
    // Two of the five rows show the banner, and the mediation was called twice: a request that is
    // held back does not reach it.
    auto shows = Mediation().CallsOf("banner", "ShowBanner");
    ASSERT_EQ(shows.size(), 2u);
    EXPECT_EQ(shows[0].Scene, "bannerAd");
}

TEST_F(AdManagerTest, AFilledBannerShowsFromClassicLevelThreeAndStepsAsideForATutorial) {
    AdReady(true);
    // The banner must be filled before its handle can be looked up, as the lookup searches the log
    // for the load callback.
    RunUntil([&] { return Ads().BannerLoader().HasBannerAd(); });
    ASSERT_TRUE(Ads().BannerLoader().HasBannerAd());
    const auto banner = BannerHandle();
    ASSERT_NE(banner, 0);
    OpenedLevel(1, 2);
    Ads().ShowBannerAd();
    Frames(2);
    EXPECT_EQ(PluginCalls("Client_Show", banner), 0) << "before classic level 3";
    OpenedLevel(2, -1);
    Ads().ShowBannerAd();
    Frames(2);
    EXPECT_EQ(PluginCalls("Client_Show", banner), 1);
    EXPECT_EQ(PluginCalls("Client_Hide", banner), 0);

    auto& guide = GuideMgr::Instance();
    // The flag is set before the event is raised, so a listener that reads it during the event
    // finds the tutorial already running.
    guide.SetIsGuiding(true);
    guide.StartGuideEvent.Invoke();
    Frames(2);
    EXPECT_EQ(PluginCalls("Client_Hide", banner), 1) << "hidden during the tutorial";
    guide.SetIsGuiding(false);
    guide.EndGuideEvent.Invoke();
    Frames(2);
    // A running total: 1 from the first show and 1 for the return after the tutorial.
    EXPECT_EQ(PluginCalls("Client_Show", banner), 2);
}

TEST_F(AdManagerTest, TheTutorialHoldsTheBannerBackAndBringsItBack) {
    OpenedLevel(5, -1);
    auto& guide = GuideMgr::Instance();

    // Asked for during a tutorial: it comes when the tutorial ends.
    guide.SetIsGuiding(true);
    Ads().ShowBannerAd();
    EXPECT_FALSE(Ads().IsBannerShow());
    guide.SetIsGuiding(false);
    guide.EndGuideEvent.Invoke();
    EXPECT_TRUE(Ads().IsBannerShow());

    // A tutorial that starts hides the shown banner, and it comes back.
    guide.SetIsGuiding(true);
    guide.StartGuideEvent.Invoke();
    EXPECT_FALSE(Ads().IsBannerShow());
    guide.SetIsGuiding(false);
    guide.EndGuideEvent.Invoke();
    EXPECT_TRUE(Ads().IsBannerShow());

    // A hidden banner stays hidden through a tutorial.
    Ads().HideBannerAd();
    // The banner was hidden by its caller and not by the tutorial, so the end event has nothing to
    // bring back.
    guide.StartGuideEvent.Invoke();
    guide.EndGuideEvent.Invoke();
    EXPECT_FALSE(Ads().IsBannerShow());
}

TEST_F(AdManagerTest, AFullScreenRequestBringsBackOnlyABannerThatWasShowing) {
    AdReady(true);  // with nothing to show the request ends at once
    OpenedLevel(5, -1);
    // With a cool-down of 0 the interstitial is let through at once; otherwise it would be refused
    // before the banner was touched.
    Ads().SetInterstitialCD(0.0f);
    // The second pass has the banner hidden, so a restore carried over from the first pass would
    // show up here.
    for (bool banner : {true, false}) {
        if (banner) Ads().ShowBannerAd(); else Ads().HideBannerAd();
        Ads().ShowInterstitialAd("classic_game_win", Success(), Failed());
        EXPECT_FALSE(Ads().IsBannerShow()) << "hidden while the ad is prepared";
        RunUntil([&] { return !Ads().IsAdShow(); });
        EXPECT_EQ(Ads().IsBannerShow(), banner);
        Ads().ShowRewardAd("bonus_words_double", Reward("ok"), Reward("no"), AdManager::RewardAdTimeOut);
        RunUntil([&] { return !Ads().IsAdShow(); });
        EXPECT_EQ(Ads().IsBannerShow(), banner);
    }
}

TEST_F(AdManagerTest, AnInterstitialWaitsSixtySecondsAfterTheLastShownAd) {
    AdReady(true);
    Step(58.0);  // 59 s and some frames since the manager was made
    Ads().ResetInterstitialTiming();
    // Some 118 s have passed since the manager was made, but only 59 since the reset. The refusal
    // below therefore proves that the reset restarts the wait.
    Step(59.0);
    Ads().ShowInterstitialAd("classic_game_win", Success(), Failed());
    EXPECT_EQ(results_, std::vector<std::string>{"failed:Failure"}) << "at once";
    EXPECT_FALSE(Ads().IsInterstitialAdShow());
    // AdManager answers a cool-down refusal itself; the mediation is not asked.
    EXPECT_TRUE(Mediation().CallsOf("interstitial", "Trigger").empty());

    Step(1.0);
    results_.clear();
    Ads().ShowInterstitialAd("classic_game_win", Success(), Failed());
    EXPECT_TRUE(results_.empty());
    EXPECT_TRUE(Ads().IsInterstitialAdShow());
    EXPECT_TRUE(Ads().IsAdShow());
    EXPECT_EQ(Mediation().CallsOf("interstitial", "Trigger").size(), 1u);
    RunUntil([&] { return !results_.empty(); });
    EXPECT_EQ(results_, std::vector<std::string>{"success:Success"});

    // The shown ad starts the cool-down again.
    results_.clear();
    // More than 90 s have passed since the reset, so this refusal can only come from the ad that
    // was just shown: 30 s is half its cool-down.
    Step(30.0);
    Ads().ShowInterstitialAd("classic_game_win", Success(), Failed());
    EXPECT_EQ(results_, std::vector<std::string>{"failed:Failure"});
}

TEST_F(AdManagerTest, AReadyInterstitialShowsAfterOneSecondOfTheLoadingWindow) {
    AdReady(true);
    Ads().SetInterstitialCD(0.0f);
    Ads().ShowInterstitialAd("classic_game_win", Success(), Failed());
    EXPECT_TRUE(Loading());
    // One second at 60 frames a second gives 60, with 3 frames of slack either way.
    const int frames = RunUntil([&] { return !Loading(); });
    EXPECT_NEAR(frames, 60, 3) << "the window stays 1 s";
    EXPECT_TRUE(results_.empty()) << "the ad shows after the window closed";
    RunUntil([&] { return !results_.empty(); });
    EXPECT_EQ(results_, std::vector<std::string>{"success:Success"});
    EXPECT_FALSE(Ads().IsInterstitialAdShow());
    EXPECT_TRUE(DataCenter::Instance().GuideSaveData().IsShowInsterADFirst);
}

TEST_F(AdManagerTest, WithNoInterstitialTheWindowClosesWithFailure) {
    Ads().SetInterstitialCD(0.0f);
    // Nothing cached: the mediation answers within the call.
    Ads().ShowInterstitialAd("classic_game_win", Success(), Failed());
    // The failure is there before any frame is stepped, yet the mediation was asked: Trigger
    // counts 1 here, against 0 for a cool-down refusal.
    EXPECT_EQ(results_, std::vector<std::string>{"failed:Failure"});
    EXPECT_EQ(Mediation().CallsOf("interstitial", "Trigger").size(), 1u);
    EXPECT_FALSE(Loading());
    EXPECT_FALSE(Ads().IsAdShow());
    EXPECT_FALSE(DataCenter::Instance().GuideSaveData().IsShowInsterADFirst);

    // A second request while one runs is refused at once, not dropped.
    AdReady(true);
    results_.clear();
    Ads().ShowInterstitialAd("classic_game_win", Success(), Failed());
    EXPECT_TRUE(Loading());
    Ads().ShowInterstitialAd("classic_game_win", Success(), Failed());
    EXPECT_EQ(results_, std::vector<std::string>{"failed:Failure"});
    // The total for the whole test: one for the request without an ad and one for the request
    // still running. The refused request adds none.
    EXPECT_EQ(Mediation().CallsOf("interstitial", "Trigger").size(), 2u);
    RunUntil([&] { return results_.size() == 2; });
    EXPECT_EQ(results_.back(), "success:Success");
}

TEST_F(AdManagerTest, ARequestBeforeTheMediationStartedFailsLikeNoAd) {
    // The fixture's SetUp has already started the ads, so the manager and the mediation are taken
    // back to the state before that.
    AdManager::Instance().Deinit();
    Mediation().Reset();
    qmtest::StandInAds ads;
    // The plug-in does have an ad ready, so the failures come from the mediation not having
    // started and not from a lack of ads.
    ads.AdReady = true;
    platform::android::AdPluginClasses::SetScenario(ads.Scenario());
    Ads().SetInterstitialCD(0.0f);
    Ads().ShowInterstitialAd("classic_game_win", Success(), Failed());
    Ads().ShowRewardAd("bonus_words_double", Reward("ok"), Reward("no"), AdManager::RewardAdTimeOut);
    RunUntil([&] { return results_.size() == 2; }, 30);
    EXPECT_EQ(results_, (std::vector<std::string>{"failed:Failure", "no:2"}));
    EXPECT_FALSE(Ads().IsAdShow());
}

TEST_F(AdManagerTest, EveryRequestCarriesTheContextOfItsMoment) {
    OpenedLevel(11, -1);
    Ads().SetInterstitialCD(0.0f);
    Ads().ShowBannerAd();
    Ads().ShowInterstitialAd("classic_game_start", Success(), Failed());
    RunUntil([&] { return !Ads().IsAdShow(); });
    auto& level = Enter(12);
    ASSERT_TRUE(GameApp::Instance().IsInLevel());
    RunUntil([&] { return !Ads().IsAdShow(); });
    Ads().ShowRewardAd("classic_success_coins", Reward("ok"), Reward("no"), AdManager::RewardAdTimeOut);

    // front() is the request made outside a level, even if entering the level led to further
    // interstitial calls. back() is the rewarded request made inside it.
    auto outside = Mediation().CallsOf("interstitial", "Trigger").front().ExtraParams;
    EXPECT_EQ(outside.GetActivityName(), "outside");
    EXPECT_EQ(outside.GetActivityId(), -1);
    EXPECT_EQ(outside.GetLevelId(), -1);
    auto inside = Mediation().CallsOf("reward", "TriggerWithProgress").back().ExtraParams;
    EXPECT_EQ(inside.GetActivityName(), BiReport::GetActivityName());
    EXPECT_NE(inside.GetActivityName(), "outside");
    EXPECT_EQ(inside.GetActivityId(), 0);
    EXPECT_EQ(inside.GetLevelId(), level.LevelID());
    EXPECT_EQ(inside.GetRankId(), BiReport::GetRankLid());
    EXPECT_EQ(Mediation().CallsOf("banner", "ShowBanner").front().ExtraParams.GetActivityName(), "outside");
}

TEST_F(AdManagerTest, RewardedResultsAndTheCoolDown) {
    struct Case {
        qmtest::StandInAds::Reward outcome;
        bool ready;
        std::vector<std::string> results;
        // True when the ad was shown, with or without a reward. The interstitial cool-down then
        // starts again, and an interstitial asked for right afterwards is refused.
        bool restartsCoolDown;
        bool toast;
    };
    using O = qmtest::StandInAds::Reward;
    const Case cases[] = {
        {O::Rewarded, true, {"ok:0"}, true, false},
        {O::NotRewarded, true, {"no:1"}, true, false},
        {O::Failed, true, {"no:2"}, false, true},
        {O::Rewarded, false, {"no:2"}, false, true},
    };
    for (const Case& c : cases) {
        // Packs the row into one number: the last digit is readiness and the digits before it the
        // outcome, so outcome 2 with a ready ad prints 21.
        SCOPED_TRACE(static_cast<int>(c.outcome) * 10 + c.ready);
        results_.clear();
        Ads().SetInterstitialCD(60.0f);
        Step(61.0);  // the cool-down is over
        AdReady(c.ready, c.outcome);
        Ads().ShowRewardAd("bonus_words_double", Reward("ok"), Reward("no"), AdManager::RewardAdTimeOut);
        EXPECT_TRUE(Ads().IsRewardShow());
        EXPECT_TRUE(Ads().IsAdShow());
        EXPECT_EQ(Loading(), !c.ready) << "a ready ad takes the loading window down at once";
        // An ad that is not ready keeps the window up while it is waited for, so the limit is 6 s
        // of frames and 10 more.
        RunUntil([&] { return !results_.empty(); }, 6 * 60 + 10);
        EXPECT_EQ(results_, c.results);
        EXPECT_FALSE(Ads().IsAdShow());
        EXPECT_FALSE(Loading());
        Frames(3);
        EXPECT_EQ(Toast(), c.toast ? ToastText66() : "");

        // An ad is made available again, so a refusal below can only come from the cool-down and
        // not from the missing ad of the last row.
        AdReady(true);
        results_.clear();
        Ads().ShowInterstitialAd("classic_game_win", Success(), Failed());
        // A refusal is in results_ before any frame is stepped. If the request was accepted,
        // results_ is still empty here and the expression is false.
        EXPECT_EQ(results_.size() == 1 && results_[0] == "failed:Failure", c.restartsCoolDown);
        RunUntil([&] { return !Ads().IsAdShow(); });
        Frames(2 * 60);  // the toast has gone
    }
}

TEST_F(AdManagerTest, ASecondRewardedRequestWhileOneRunsIsDropped) {
    AdReady(true);
    Ads().ShowRewardAd("bonus_words_double", Reward("ok"), Reward("no"), AdManager::RewardAdTimeOut);
    auto window = manager_->GetWindow<UIAdLoad>();
    Ads().ShowRewardAd("bonus_words_double", Reward("ok2"), Reward("no2"), AdManager::RewardAdTimeOut);
    EXPECT_EQ(manager_->GetWindow<UIAdLoad>(), window) << "no second window";
    // A running interstitial does not block a rewarded request, nor it one.
    Ads().SetInterstitialCD(0.0f);
    Ads().ShowInterstitialAd("classic_game_win", Success(), Failed());
    EXPECT_TRUE(Ads().IsInterstitialAdShow());
    RunUntil([&] { return !Ads().IsAdShow(); });
    Frames(10);
    // The interstitial's answer is in the same vector, so the entries are counted by tag. A single
    // mediation call shows that the second rewarded request never left the manager.
    EXPECT_EQ(std::count(results_.begin(), results_.end(), "ok:0"), 1);
    EXPECT_EQ(std::count(results_.begin(), results_.end(), "ok2:0"), 0);
    EXPECT_EQ(Mediation().CallsOf("reward", "TriggerWithProgress").size(), 1u);
}

TEST_F(AdManagerTest, TheSingleCallbackFormHearsOfSuccessOnly) {
    using O = qmtest::StandInAds::Reward;
    for (O outcome : {O::Rewarded, O::NotRewarded, O::Failed}) {
        results_.clear();
        AdReady(true, outcome);
        // With one callback the caller hears nothing when the reward is not earned or the ad
        // fails, so it cannot rely on an answer to move on.
        Ads().ShowRewardAd("bonus_words_double", Reward("cb"), AdManager::RewardAdTimeOut);
        RunUntil([&] { return !Ads().IsAdShow(); });
        // Two more frames give a late callback the chance to appear before the vector is checked
        // for being empty.
        Frames(2);
        EXPECT_EQ(results_, outcome == O::Rewarded ? std::vector<std::string>{"cb:0"} : std::vector<std::string>{});
    }
}

TEST_F(AdManagerTest, RewardedProgressRunsFromZeroToOneOnTheRealClock) {
    std::vector<float> progress;
    Tarnwick::Api::RewardLoader loader("27749", false);
    int results = 0;
    // The loader is called directly, without AdManager and with no ad ready, so the request runs
    // its full 2 s and ends in ShowFailure. Both lambdas refer to locals, so it has to end before
    // the test returns.
    loader.TriggerWithProgress("rewardTest", 2.0f, [&](float p) { progress.push_back(p); }, [&](RResult r) {
        EXPECT_EQ(r, RResult::ShowFailure);
        ++results;
    });
    // The first report, 0, arrives within the call itself, before any frame.
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_EQ(progress[0], 0.0f);
    // 2 s are 120 frames, and 5 more let the final report and the result arrive.
    Frames(2 * 60 + 5);
    EXPECT_EQ(results, 1);
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_GE(progress.size(), 100u) << "once a frame";
}

TEST_F(AdManagerTest, AQuitDuringARewardedAdIsTheAdsFault) {
    AdReady(true);
    Ads().ShowRewardAd("bonus_words_double", Reward("ok"), Reward("no"), AdManager::RewardAdTimeOut);
    EXPECT_EQ(BiReport::GetAppQuitResumeType(true), "reward_ad");
    RunUntil([&] { return !Ads().IsAdShow(); });
    // The answer follows the running ad: once it has ended, the same call falls back to
    // front_to_back.
    EXPECT_EQ(BiReport::GetAppQuitResumeType(true), "front_to_back");
}

}  // namespace
