/*
 * Drives the banner, interstitial and rewarded loaders frame by frame against a scripted ad
 * plug-in. Tests that need filled ads set a scenario first, then start the mediation, call Load,
 * wait for the ad and only then trigger a show. What happened is read from three places: the
 * callbacks' recorded results, the loaders' own state flags, and the call log the plug-in writes
 * to disk, which gives the times and handles of its calls. Caches, the auto-load register and the
 * full-screen display flag are shared between loaders, so a test that runs several cases begins
 * each one with a new run.
 */
#include <algorithm>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/tasks/BackgroundWork.h"
#include "engine/tasks/TaskScheduler.h"
#include "mediation/MediationFixture.h"
#include "mediation/api/AbsAdLoader.h"
#include "mediation/api/AdCacheHolder.h"
#include "mediation/api/BannerLoader.h"
#include "mediation/api/InterstitialLoader.h"
#include "mediation/api/RewardLoader.h"
#include "mediation/api/VesmerMediation.h"
#include "mediation/api/ZTSyncContextAwaiter.h"
#include "mediation/engine/core/Mediation.h"
#include "mediation/engine/core/MediationBehavior.h"
#include "mediation/engine/results/SimpleErrorClient.h"
#include "platform/android/adplugin/AdPluginScenario.h"
#include "support/StandInAds.h"

using platform::android::AdPluginClasses;
using platform::android::AdPluginScenario;
using Tarnwick::Api::AdFormat;
using Tarnwick::Api::AdPosition;
using Tarnwick::Api::BannerLoader;
using Tarnwick::Api::InterstitialLoader;
using Tarnwick::Api::RewardLoader;
using Tarnwick::Api::VesmerMediation;
using Tarnwick::Api::ZTSyncContextAwaiter;
using Tarnwick::Core::AdErrorPtr;

namespace {

// The shipped default configuration: two AdMob units a placement, the first
// worth more.
constexpr const char* kBanner = "27747";
constexpr const char* kInterstitial = "27748";
constexpr const char* kReward = "27749";
constexpr const char* kBannerFirst = "ca-app-pub-0000111122223333/1000000001";
constexpr const char* kInterstitialFirst = "ca-app-pub-0000111122223333/2000000001";
constexpr const char* kRewardFirst = "ca-app-pub-0000111122223333/3000000001";
constexpr const char* kRewardSecond = "ca-app-pub-0000111122223333/3000000002";

// The full-screen loaders with their trigger's inner answer in view.
template <class Loader>
class Probe : public Loader {
public:
    using Loader::Loader;
    using Tarnwick::Aider::FullScreenLoader::TriggerInner;
};

// Filled in by the callback from Into. The count is kept beside the values because a second answer
// would otherwise just overwrite the first and go unnoticed. A code of 0 means that no error
// object came with the answer.
struct Answer {
    int count = 0;
    bool success = false;
    int code = 0;
    bool notRewarded = false;
    double at = 0;  // real time of the answer
};

class LoadersTest : public qmtest::MediationTest {
protected:
    void SetUp() override {
        MediationTest::SetUp();
        Register<qmtest::AnalysisFake>();
        qmtest::StandInAds::Lockstep();
    }

    // A later run of the app on a fresh plug-in.
    void NewRun() {
        // Background work is settled before the reset, and the scheduler ticks once before the
        // plug-in is replaced, so what the old run left behind is dealt with before the new
        // plug-in is installed.
        engine::SettleBackgroundWork();
        VesmerMediation::Instance().Reset();
        engine::TaskScheduler::Instance().Tick();
        AdPluginClasses::Reset();
        AdPluginClasses::Install();
    }

    // A failed ASSERT in here returns from this helper only, not from the test that called it, so
    // later failures in a test may just follow from a start-up that did not complete.
    void StartMediation() {
        UseResources();
        int completed = 0;
        VesmerMediation::InitializeAsync([&] { ++completed; });
        // The completion callback writes to a local of this helper, so the wait also keeps that
        // local alive until the callback has run.
        ASSERT_TRUE(SettleUntil([&] { return completed > 0; }));
        ASSERT_TRUE(VesmerMediation::Instance().IsInitialized());
        qmtest::StandInAds::AppReturnedLongAgo();
    }

    // Every unit fills; shows end as `show` says.
    static void Fill(AdPluginScenario::ShowOutcome show = {}) {
        // The scenario is built from nothing on each call, so two calls do not add up: the second
        // hands over its own loads and show outcome only.
        AdPluginScenario scenario;
        scenario.Units["*"].Loads = {AdPluginScenario::Load::Filled()};
        scenario.Units["*"].Show = show;
        AdPluginClasses::SetScenario(scenario);
    }
    // The defaults describe an ad that is watched to its end, gives its reward, is closed, and
    // does not leave the app. Show(500) is such an ad lasting half a second.
    static AdPluginScenario::ShowOutcome Show(int ms, bool rewarded = true,
                                              AdPluginScenario::ShowResult result = AdPluginScenario::ShowResult::Complete,
                                              bool leaveApp = false) {
        AdPluginScenario::ShowOutcome show;
        show.ShowMs = ms;
        show.Rewarded = rewarded;
        show.Result = result;
        show.LeaveApp = leaveApp;
        return show;
    }

    // Frames until the format's cache holds an ad.
    bool Cached(AdFormat format) {
        // The cache is looked up by format and not by loader, so an ad that another loader of the
        // same format brought in counts as well. The result is false when the wait gives up, so
        // callers assert it.
        return SettleUntil([&] { return Tarnwick::Aider::AdCacheHolder::GetInstance(format)->CachedCount() > 0; });
    }

    static double Now() { return engine::Time::RealtimeSinceStartup(); }

    // The callback keeps a reference to the answer, so the Answer must live until the show has
    // ended or its loader is gone.
    static Tarnwick::Aider::FullScreenLoader::ResultCallback Into(Answer& answer) {
        return [&answer](bool success, const AdErrorPtr& error) {
            ++answer.count;
            answer.success = success;
            // A success may come without an error object, so the pointer is tested before its code
            // is read.
            answer.code = error ? error->GetCode() : 0;
            // A dynamic_cast of a null pointer gives null, so an answer without an error counts as
            // "not the missing-reward error" and needs no test of its own.
            answer.notRewarded = dynamic_cast<const Tarnwick::Core::ShowNotRewardedErrorClient*>(error.get()) != nullptr;
            answer.at = Now();
        };
    }

    // The plug-in's calls and callbacks of that name, with their time.
    struct Entry {
        double time;
        nlohmann::json args;
        std::int64_t handle;
    };
    // Reads the whole file anew on each call, so the result is a snapshot in the order the lines
    // were written. If the file does not exist yet, the first getline fails and the list is empty,
    // which the "nothing was loaded" checks rely on.
    std::vector<Entry> Log(const std::string& name) const {
        std::vector<Entry> out;
        std::ifstream in(dataDir_.Path() / "ad_plugin" / "calls.jsonl");
        for (std::string line; std::getline(in, line);) {
            // Parsing without exceptions turns a broken or half-written line into a discarded
            // value. That is not an object, so the next line skips it.
            const auto json = nlohmann::json::parse(line, nullptr, false);
            if (!json.is_object() || (json.value("call", "") != name && json.value("callback", "") != name)) continue;
            std::int64_t handle = json.value("handle", std::int64_t{0});
            // Entries without a handle field of their own are taken to carry it as their first
            // argument: args of [7, "unit"] give handle 7. The json is const, so operator[] cannot
            // add a missing key, and each matching line must therefore have an args entry.
            if (handle == 0 && json["args"].is_array() && !json["args"].empty() && json["args"][0].is_number()) {
                handle = json["args"][0].get<std::int64_t>();
            }
            out.push_back({json.value("time", 0.0), json["args"], handle});
        }
        return out;
    }
    // The times the first unit of a placement was asked to load.
    std::vector<double> LoadTimes(const std::string& unit) const {
        std::vector<double> times;
        for (const auto& e : Log("Client_Load")) {
            // The unit id is the second argument of a load call, hence the size check before it is
            // read.
            if (e.args.size() >= 2 && e.args[1] == unit) times.push_back(e.time);
        }
        return times;
    }
    // Gives the handle of the unit's first load, or 0 if it was never asked to load. The caller
    // must rule out 0 before counting with it, as entries without any handle carry 0 too.
    std::int64_t HandleOf(const std::string& unit) const {
        for (const auto& e : Log("Client_Load")) {
            if (e.args.size() >= 2 && e.args[1] == unit) return e.handle;
        }
        return 0;
    }
    // Show and hide entries are matched by handle and not by unit id, so a test first gets the
    // handle from the unit's load call.
    int CountFor(const std::string& name, std::int64_t handle) const {
        const auto entries = Log(name);
        return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.handle == handle; }));
    }
    static std::vector<double> Gaps(const std::vector<double>& times) {
        std::vector<double> gaps;
        // Starting at 1 leaves the result empty for no time or a single one. Times of 0, 2 and 6
        // give gaps of 2 and 4.
        for (std::size_t i = 1; i < times.size(); ++i) gaps.push_back(times[i] - times[i - 1]);
        return gaps;
    }
};

TEST_F(LoadersTest, OneAutoLoadLoaderAFormatWhileItLives) {
    // Held by pointer so that the test can end this loader's life halfway through and see its
    // place become free.
    auto first = std::make_unique<InterstitialLoader>(kInterstitial, true);
    try {
        InterstitialLoader second(kInterstitial, true);
        FAIL() << "a second auto-load interstitial loader";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "The same AdFormat only support one autoLoad");
    }
    InterstitialLoader manual(kInterstitial, false);
    RewardLoader otherFormat(kReward, true);
    // The refused constructor must not have removed the first loader's entry on its way out.
    EXPECT_EQ(Tarnwick::Aider::FullScreenLoader::AutoLoadForFormatDict().count(AdFormat::Interstitial), 1u);
    first.reset();
    EXPECT_NO_THROW(InterstitialLoader again(kInterstitial, true)) << "the first one is gone";
}

TEST_F(LoadersTest, ATriggerWithNothingCachedAnswersAtOnceAndLoads) {
    StartMediation();
    Probe<InterstitialLoader> loader(kInterstitial, true);
    Answer answer;
    bool asked = false, askedWith = true;
    // The third argument is asked with whether an ad is ready. It returns a null awaiter here, so
    // the trigger has nothing to wait for.
    loader.TriggerInner("classic_game_win", Into(answer), [&](bool ready) {
        asked = true;
        askedWith = ready;
        return std::shared_ptr<ZTSyncContextAwaiter>();
    }, {});
    // No frame has passed since the trigger, so a count of 1 proves that the answer came from
    // inside the call.
    EXPECT_EQ(answer.count, 1) << "within the call";
    EXPECT_FALSE(answer.success);
    EXPECT_EQ(answer.code, 30004);
    EXPECT_TRUE(asked);
    EXPECT_FALSE(askedWith);
    EXPECT_TRUE(loader.IsAutoRetrying()) << "the trigger started the retry loop";
    Settle(3);
    // The first retry wait is two seconds, so three frames can hold the first load only.
    EXPECT_EQ(LoadTimes(kInterstitialFirst).size(), 1u);
}

TEST_F(LoadersTest, ATriggerBeforeTheStartUpCompletedAnswers40006AndLoadsNothing) {
    // The resources are there but InitializeAsync is never called, so it is the missing start-up
    // that the trigger runs into, not missing configuration.
    UseResources();
    Probe<RewardLoader> loader(kReward, true);
    Answer answer;
    loader.TriggerInner("bonus_words_double", Into(answer), nullptr, {});
    EXPECT_EQ(answer.count, 1);
    EXPECT_EQ(answer.code, 40006);
    EXPECT_FALSE(loader.IsAutoRetrying());
    EXPECT_FALSE(loader.IsAdRequesting());
    // The frames give a wrongly scheduled load the time to reach the log before the log is found
    // empty.
    Settle(5);
    EXPECT_TRUE(Log("Client_Load").empty());
}

TEST_F(LoadersTest, AnInterstitialRightAfterAResumeIsRefusedARewardedOneIsNot) {
    StartMediation();
    Probe<InterstitialLoader> interstitial(kInterstitial, false);
    Probe<RewardLoader> reward(kReward, false);
    clock_->Advance(engine::TimeSpan::FromSeconds(60));
    P().SendPause(true);
    P().SendPause(false);
    Settle(2);
    // Three seconds after the return still lie within the span in which an interstitial is
    // refused.
    clock_->Advance(engine::TimeSpan::FromSeconds(3));
    Answer a, b;
    interstitial.TriggerInner("classic_game_win", Into(a), nullptr, {});
    reward.TriggerInner("bonus_words_double", Into(b), nullptr, {});
    // This loader has nothing cached either, yet the answer is 40004 and not 30004, so the resume
    // check comes before the look into the cache.
    EXPECT_EQ(a.code, 40004);
    EXPECT_EQ(b.code, 30004) << "allowed, and nothing cached";
}

TEST_F(LoadersTest, AClosedShowSucceedsForAnInterstitialAndNeedsTheRewardForARewardedAd) {
    struct Case {
        AdFormat format;
        bool rewardEvent;
        bool success;
        bool notRewarded;
    };
    // An interstitial needs no reward event to succeed. A rewarded ad closed without one fails
    // with an error type of its own, so that a player who left early can be told apart from a show
    // that broke.
    for (const Case& c : {Case{AdFormat::Interstitial, false, true, false}, Case{AdFormat::Reward, true, true, false},
                          Case{AdFormat::Reward, false, false, true}}) {
        // The last digit is the reward event and the digits before it are the format, so a failure
        // message names its case.
        SCOPED_TRACE(static_cast<int>(c.format) * 10 + c.rewardEvent);
        NewRun();
        Fill(Show(500, c.rewardEvent));
        StartMediation();
        std::unique_ptr<Tarnwick::Aider::FullScreenLoader> loader;
        Answer answer;
        std::vector<bool> display;
        // The event is static and outlives this pass of the loop, while the handler refers to the
        // local vector. It must be removed again before the vector goes out of scope.
        auto handle = Tarnwick::Aider::FullScreenLoader::OnFullscreenAdDisplayStateChanged().Add(
            [&](bool shown) { display.push_back(shown); });
        // TriggerInner is reachable through the Probe type only, so each branch triggers on its
        // concrete loader and then hands it to the base pointer, which keeps it alive while the ad
        // shows.
        if (c.format == AdFormat::Interstitial) {
            auto probe = std::make_unique<Probe<InterstitialLoader>>(kInterstitial, true);
            probe->Load("init");
            ASSERT_TRUE(Cached(c.format));
            probe->TriggerInner("classic_game_win", Into(answer), nullptr, {});
            loader = std::move(probe);
        } else {
            auto probe = std::make_unique<Probe<RewardLoader>>(kReward, true);
            probe->Load("init");
            ASSERT_TRUE(Cached(c.format));
            probe->TriggerInner("bonus_words_double", Into(answer), nullptr, {});
            loader = std::move(probe);
        }
        // The display flag is already up when the trigger returns, before any frame has run.
        EXPECT_TRUE(Tarnwick::Aider::FullScreenLoader::IsFullscreenAdDisplaying());
        ASSERT_TRUE(SettleUntil([&] { return answer.count > 0; }));
        // Five more frames leave room for a second answer or a second display change, which the
        // exact checks below would catch.
        Settle(5);
        Tarnwick::Aider::FullScreenLoader::OnFullscreenAdDisplayStateChanged().Remove(handle);
        EXPECT_EQ(answer.count, 1);
        EXPECT_EQ(answer.success, c.success);
        EXPECT_EQ(answer.notRewarded, c.notRewarded);
        if (c.notRewarded) {
            EXPECT_EQ(answer.code, -1);
        }
        EXPECT_EQ(display, (std::vector<bool>{true, false}));
        EXPECT_FALSE(Tarnwick::Aider::FullScreenLoader::IsFullscreenAdDisplaying());
        loader.reset();
    }
}

TEST_F(LoadersTest, WithoutACloseTheShowEndsAfterTheFocusReturns) {
    struct Case {
        AdFormat format;
        bool rewardEvent;
        double delay;
        bool success;
        int code;
    };
    // The close never comes, so the end is worked out from the return of the focus. A rewarded ad
    // is given 1.5 seconds and an interstitial 0.5. A missing reward gives code 50000 here, unlike
    // the -1 of a show that was closed.
    for (const Case& c : {Case{AdFormat::Reward, true, 1.5, true, 0}, Case{AdFormat::Reward, false, 1.5, false, 50000},
                          Case{AdFormat::Interstitial, false, 0.5, true, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.format) * 10 + c.rewardEvent);
        NewRun();
        Fill(Show(1000, c.rewardEvent, AdPluginScenario::ShowResult::NoClose, true));
        StartMediation();
        // Zero stands for "the focus never came back" and is ruled out before the delay is worked
        // out from it.
        double focusBack = 0;
        auto focus = P().OnFocus.Add([&](bool focused) {
            if (focused) focusBack = Now();
        });
        Answer answer;
        std::unique_ptr<Tarnwick::Aider::FullScreenLoader> keep;
        if (c.format == AdFormat::Interstitial) {
            auto probe = std::make_unique<Probe<InterstitialLoader>>(kInterstitial, true);
            probe->Load("init");
            ASSERT_TRUE(Cached(c.format));
            probe->TriggerInner("classic_game_win", Into(answer), nullptr, {});
            keep = std::move(probe);
        } else {
            auto probe = std::make_unique<Probe<RewardLoader>>(kReward, true);
            probe->Load("init");
            ASSERT_TRUE(Cached(c.format));
            probe->TriggerInner("bonus_words_double", Into(answer), nullptr, {});
            keep = std::move(probe);
        }
        ASSERT_TRUE(SettleUntil([&] { return answer.count > 0; }));
        P().OnFocus.Remove(focus);
        ASSERT_GT(focusBack, 0) << "the ad took the focus and gave it back";
        // Both times come from the same clock. The margin is two and a half frames at 60 a second,
        // about 0.04 seconds.
        EXPECT_NEAR(answer.at - focusBack, c.delay, 2.5 / 60);
        EXPECT_EQ(answer.success, c.success);
        EXPECT_EQ(answer.code, c.code);
        EXPECT_FALSE(Tarnwick::Aider::FullScreenLoader::IsFullscreenAdDisplaying());
    }
}

TEST_F(LoadersTest, TheFullScreenRetryLoopBacksOffUpToThirtyTwoSeconds) {
    StartMediation();  // nothing fills
    InterstitialLoader loader(kInterstitial, true);
    loader.Load("InterstitialAdInitLoad");
    loader.Load("InterstitialAdInitLoad");  // the loop runs already: one more load, no second loop
    // Steps of 0.05 seconds for at most 130 seconds. The waits checked below add up to
    // 2+4+8+16+32+32 = 94 seconds, so the limit leaves room for them and still ends the test if
    // the loop stops loading.
    for (int i = 0; i < 130 * 20 && LoadTimes(kInterstitialFirst).size() < 9; ++i) Settle(1, 0.05);
    const auto gaps = Gaps(LoadTimes(kInterstitialFirst));
    ASSERT_GE(gaps.size(), 7u);
    // The second Load asks the plug-in at once, so the first gap is not a wait of the loop. The
    // loop's waits start at gaps[1], hence the i + 1 below.
    EXPECT_LT(gaps[0], 0.5) << "the game's second Load";
    const double waits[] = {2, 4, 8, 16, 32, 32};
    for (int i = 0; i < 6; ++i) {
        // A retry may be late by less than half a second but never early. With the third retry's
        // wait of 8, a gap of 8.05 passes and one of 7.95 does not.
        EXPECT_GE(gaps[i + 1], waits[i]) << i;
        EXPECT_LT(gaps[i + 1], waits[i] + 0.5) << i;
    }
    EXPECT_TRUE(loader.IsAutoRetrying());
}

TEST_F(LoadersTest, TheBannerRetryLoopBacksOffUpToSixtyFourSecondsAndRunsOnce) {
    UseResources();
    BannerLoader loader(kBanner, AdPosition::Bottom);
    loader.Load("bannerAdInitLoad");
    EXPECT_FALSE(loader.IsAutoRetrying()) << "no loop before the start-up";
    StartMediation();
    Settle(3);
    // The load asked for before the start-up is dropped and not kept for later: nothing is
    // requested until the game calls Load again.
    EXPECT_TRUE(LoadTimes(kBannerFirst).empty());
    loader.Load("bannerAdInitLoad");
    EXPECT_TRUE(loader.IsAutoRetrying());
    loader.Load("bannerAdInitLoad");  // during the loop: nothing
    // Eight loads give the seven gaps needed. Their waits add up to 190 seconds, within the limit
    // of 260. Unlike the full-screen loader, a second Load during the loop sends no request, so
    // gaps[0] is already the first wait.
    for (int i = 0; i < 260 * 20 && LoadTimes(kBannerFirst).size() < 8; ++i) Settle(1, 0.05);
    const auto gaps = Gaps(LoadTimes(kBannerFirst));
    ASSERT_GE(gaps.size(), 7u);
    const double waits[] = {2, 4, 8, 16, 32, 64, 64};
    for (int i = 0; i < 7; ++i) {
        EXPECT_GE(gaps[i], waits[i]) << i;
        EXPECT_LT(gaps[i], waits[i] + 0.5) << i;
    }
}

TEST_F(LoadersTest, TheBannerShowsOnlyWhileWantedAndStepsAsideForAFullScreenShow) {
    Fill(Show(500));
    StartMediation();
    BannerLoader banner(kBanner, AdPosition::Bottom);
    std::vector<bool> visibility;
    banner.OnBannerVisibilityChanged.Add([&](bool shown) { visibility.push_back(shown); });
    banner.Load("bannerAdInitLoad");
    ASSERT_TRUE(SettleUntil([&] { return banner.HasBannerAd(); }));
    // Every unit fills in this scenario, so the banner that shows is expected to be the first
    // unit's, and its handle is the one to follow.
    const auto handle = HandleOf(kBannerFirst);
    ASSERT_NE(handle, 0);
    Settle(5);
    // Loading and showing are separate: a filled banner stays unseen until ShowBanner is called.
    EXPECT_EQ(CountFor("Client_Show", handle), 0) << "arrived while the game wants it hidden";
    EXPECT_FALSE(banner.BannerShown());

    banner.ShowBanner("bannerAd");
    Settle(2);
    EXPECT_EQ(CountFor("Client_Show", handle), 1);
    EXPECT_TRUE(banner.MeanBannerShown());

    Probe<InterstitialLoader> interstitial(kInterstitial, true);
    interstitial.Load("init");
    ASSERT_TRUE(Cached(AdFormat::Interstitial));
    Answer answer;
    interstitial.TriggerInner("classic_game_win", Into(answer), nullptr, {});
    // The banner's state changes within the trigger call, while the plug-in's hide call is looked
    // for only after two more frames.
    EXPECT_FALSE(banner.MeanBannerShown()) << "a full-screen ad is up";
    Settle(2);
    EXPECT_EQ(CountFor("Client_Hide", handle), 1);
    ASSERT_TRUE(SettleUntil([&] { return answer.count > 0; }));
    Settle(2);
    EXPECT_TRUE(answer.success);
    EXPECT_EQ(CountFor("Client_Show", handle), 2) << "back after the show";
    // The game called ShowBanner once only. The hiding and the return around the full-screen ad
    // come from the banner loader itself, and listeners hear of both.
    EXPECT_EQ(visibility, (std::vector<bool>{true, false, true}));

    banner.HideBanner();
    Settle(2);
    EXPECT_EQ(CountFor("Client_Hide", handle), 2);
}

TEST_F(LoadersTest, ProgressWithAReadyAdRunsZeroToOneWithinTheCall) {
    Fill(Show(200));
    StartMediation();
    RewardLoader loader(kReward, true);
    loader.Load("rewardAdInitLoad");
    ASSERT_TRUE(Cached(AdFormat::Reward));
    std::vector<float> progress;
    std::vector<RewardLoader::TriggerResult> results;
    auto token = loader.TriggerWithProgress("bonus_words_double", 5.0f, [&](float p) { progress.push_back(p); },
                                            [&](RewardLoader::TriggerResult r) { results.push_back(r); });
    // Both ends are reported before the call returns, as there is nothing to wait for. The result
    // follows only when the show has ended.
    EXPECT_EQ(progress, (std::vector<float>{0.0f, 1.0f}));
    EXPECT_TRUE(results.empty()) << "the ad shows";
    token->Cancel();  // shown already: nothing changes
    EXPECT_FALSE(token->IsCancelled());
    ASSERT_TRUE(SettleUntil([&] { return !results.empty(); }));
    // The further frames show that the earlier Cancel does not add a late failure to the one
    // result.
    Settle(5);
    EXPECT_EQ(results, std::vector<RewardLoader::TriggerResult>{RewardLoader::TriggerResult::ShowAndRewarded});
}

TEST_F(LoadersTest, ProgressWithoutAFillRisesEachFrameAndFailsAtTheTimeOut) {
    StartMediation();
    RewardLoader loader(kReward, true);
    std::vector<float> progress;
    std::vector<RewardLoader::TriggerResult> results;
    double answeredAt = 0;
    const double start = Now();
    (void)loader.TriggerWithProgress("bonus_words_double", 2.0f, [&](float p) { progress.push_back(p); },
                                     [&](RewardLoader::TriggerResult r) {
                                         results.push_back(r);
                                         answeredAt = Now();
                                     });
    Settle(60);
    EXPECT_TRUE(results.empty());
    // One report comes from within the call and one from each of the 60 frames. That is about one
    // second, half of the time-out, so there must be no result yet.
    EXPECT_EQ(progress.size(), 61u) << "once a frame";
    // With the 60 frames before, this makes 130, about 2.17 seconds, just past the time-out of
    // two.
    Settle(70);
    EXPECT_EQ(results, std::vector<RewardLoader::TriggerResult>{RewardLoader::TriggerResult::ShowFailure});
    EXPECT_NEAR(answeredAt - start, 2.0, 1.5 / 60);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // The last report is exactly 1 even on failure, so a progress bar is always filled before the
    // result is given.
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_GE(LoadTimes(kRewardFirst).size(), 1u) << "the wait started a load";
}

TEST_F(LoadersTest, ACancelEndsTheWaitOnceAndATimeOutOfNothingLooksOnce) {
    StartMediation();
    RewardLoader loader(kReward, true);
    std::vector<RewardLoader::TriggerResult> results;
    auto into = [&](RewardLoader::TriggerResult r) { results.push_back(r); };
    std::vector<float> progress;
    auto token = loader.TriggerWithProgress("bonus_words_double", 5.0f, [&](float p) { progress.push_back(p); }, into);
    Settle(10);
    token->Cancel();
    // IsCancelled is true only when the cancel itself ended the wait. On a token that is already
    // complete it stays false, as the loop below checks.
    EXPECT_TRUE(token->IsCancelled());
    EXPECT_EQ(results, std::vector<RewardLoader::TriggerResult>{RewardLoader::TriggerResult::ShowFailure});
    EXPECT_EQ(progress.back(), 1.0f);
    // Taken after the cancel, so the closing report of 1 is included and any later one would show.
    const auto reported = progress.size();
    token->Cancel();
    Settle(10);
    EXPECT_EQ(results.size(), 1u) << "once";
    EXPECT_EQ(progress.size(), reported) << "the frame routine ended";

    // Zero and a negative time-out behave alike: the cache is looked at once and the failure is
    // given within the call, without waiting for a frame.
    for (float timeout : {0.0f, -3.0f}) {
        results.clear();
        progress.clear();
        auto t = loader.TriggerWithProgress("bonus_words_double", timeout, [&](float p) { progress.push_back(p); }, into);
        EXPECT_EQ(progress, (std::vector<float>{0.0f, 1.0f})) << timeout;
        EXPECT_EQ(results, std::vector<RewardLoader::TriggerResult>{RewardLoader::TriggerResult::ShowFailure});
        t->Cancel();
        EXPECT_FALSE(t->IsCancelled()) << "complete already";
        Settle(3);
        EXPECT_EQ(results.size(), 1u);
    }
}

TEST_F(LoadersTest, TheAwaiterCompletesOnTheMainThreadAndRefusesAnEarlyResult) {
    auto awaiter = std::make_shared<ZTSyncContextAwaiter>();
    try {
        awaiter->GetResult();
        FAIL() << "before completion";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Can not call [GetResult] method before completed.");
    }
    std::vector<bool> ran;
    // Records the thread the continuation runs on, not just that it ran, as game code may only be
    // touched from the main thread.
    awaiter->OnCompleted([&] { ran.push_back(Plinthar::GameServices::MainThreadContext::IsMainThread()); });
    // The thread holds its own share of the awaiter, and the join makes sure that the completion
    // has been notified before the list is read.
    std::thread([awaiter] { awaiter->NotifyCompletion(); }).join();
    EXPECT_TRUE(ran.empty()) << "posted to the main thread";
    Settle(2);
    EXPECT_EQ(ran, std::vector<bool>{true});
    EXPECT_NO_THROW(awaiter->GetResult());
    // Nothing is posted for a continuation added after completion: it runs inside OnCompleted, so
    // the caller must be ready for it before the call returns.
    awaiter->OnCompleted([&] { ran.push_back(true); });
    EXPECT_EQ(ran.size(), 2u) << "at once once completed";
}

TEST_F(LoadersTest, AResetEndsTheLoadersRoutines) {
    StartMediation();
    InterstitialLoader loader(kInterstitial, true);
    loader.Load("InterstitialAdInitLoad");
    std::vector<RewardLoader::TriggerResult> results;
    RewardLoader reward(kReward, false);
    std::vector<float> progress;
    (void)reward.TriggerWithProgress("x", 10.0f, [&](float p) { progress.push_back(p); },
                                     [&](RewardLoader::TriggerResult r) { results.push_back(r); });
    // Half a second in, both routines are under way: the loader waits for its first retry and the
    // progress is far from its ten seconds.
    Settle(30);
    ASSERT_TRUE(loader.IsAutoRetrying());
    VesmerMediation::Instance().Reset();
    // Counted after the reset, so a last report during the reset itself would be allowed, but none
    // after it.
    const auto reported = progress.size();
    Settle(5);
    EXPECT_FALSE(loader.IsAutoRetrying());
    EXPECT_EQ(progress.size(), reported);
    const auto loads = LoadTimes(kInterstitialFirst).size();
    // 2400 steps of 0.05 seconds are 120 seconds. The longest retry wait is 32, so a loop that
    // survived the reset would surely have loaded again.
    Settle(60 * 40, 0.05);
    EXPECT_EQ(LoadTimes(kInterstitialFirst).size(), loads) << "no retry after the reset";
}

}  // namespace
