/*
 * Checks which Facebook bids are told to load their creative, which are told not to, and when. The
 * first fixture builds a request, its units and a BiddingWinRateOptimization directly, then calls
 * the extension's handlers by hand in place of a running logic. Time moves through simulated
 * frames, so the waits cost no real time. BidAd records what it is told, and the tests compare
 * that whole list. The second fixture goes through Mediation and a started logic, to show when the
 * extension is switched on and that bids reach it.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mediation/api/ads/IAdController.h"
#include "mediation/engine/core/Mediation.h"
#include "mediation/engine/logic/BiddingWinRateOptimization.h"
#include "mediation/engine/logic/LogicExt.h"
#include "mediation/engine/logic/Logics.h"
#include "mediation/MediationFixture.h"
#include "mediation/RequestFakes.h"

using namespace Tarnwick::Core;
using Tarnwick::Api::AdFormat;
using Tarnwick::Api::Platform;
using qmtest::Medium;
using Reason = RequestFacebookCreativeReason;

namespace {

// A Facebook bid holding its creative back, recording what it is told.
class BidAd : public qmtest::CacheAd, public IBiddingAdController {
public:
    using CacheAd::CacheAd;
    bool IsInterceptAdCreativeRequest() override { return intercept; }
    // Any reason other than AfterWaiting is recorded as "load before waiting".
    void NotifyLoadAdCreative(Reason reason) override { told.push_back(reason == Reason::AfterWaiting ? "load after waiting" : "load before waiting"); }
    void NotifyNotLoadAdCreative() override { told.push_back("not to load"); }

    // Must be set before the ad is handed to the extension. A bid with false here is expected to
    // be told nothing, even as the best.
    bool intercept = true;
    // Appended to and never cleared, so a second notification shows up as an extra entry and fails
    // the exact comparisons.
    std::vector<std::string> told;
};

// A request that only names its unit, for the failure events.
class UnitRequest : public IRequest {
public:
    // The failure handlers get their unit through AdParam(). The group, the request parameter and
    // the client are null, so a handler that came to need one of them would need a fuller fake.
    explicit UnitRequest(Api::AdParameterPtr unit) : unit_(std::move(unit)) {}
    engine::Event<>& OnAdRequestEvent() override { return none_; }
    engine::Event<MediationAdPtr>& OnAdBiddingSuccessEvent() override { return ad_; }
    engine::Event<AdErrorPtr>& OnAdBiddingFailureEvent() override { return error_; }
    engine::Event<MediationAdPtr>& OnRawAdLoadedEvent() override { return ad_; }
    engine::Event<MediationAdPtr>& OnAdLoadedEvent() override { return ad_; }
    engine::Event<AdErrorPtr>& OnAdFailToLoadEvent() override { return error_; }
    engine::Event<>& OnCompletedEvent() override { return none_; }
    IRequestGroup* RequestGroup() const override { return nullptr; }
    Api::RequestParameterPtr ReqParam() const override { return nullptr; }
    Api::AdParameterPtr AdParam() const override { return unit_; }
    std::shared_ptr<Tarnwick::Plugins2::Protocol::IAdClient> AdClient() const override { return nullptr; }
    void Start() override {}
    void Stop() override {}

private:
    Api::AdParameterPtr unit_;
    // Accessors with the same payload type share one event object, and nothing in this class
    // raises any of them.
    engine::Event<> none_;
    engine::Event<MediationAdPtr> ad_;
    engine::Event<AdErrorPtr> error_;
};

class BiddingWinRateTest : public qmtest::MediationTest {
protected:
    // The fixture lets go of the extension first, and two frames then give pending work a turn
    // before the base fixture is torn down.
    void TearDown() override {
        ext_.reset();
        Frames(2);
        MediationTest::TearDown();
    }
    // An extension over these units (indexed in order), its timer running.
    void Start(std::vector<PlatformMedium> mediums, double floorPrice = 0) {
        request_ = qmtest::Placement(AdFormat::Interstitial, std::move(mediums), 1026);
        request_->FloorPrice = floorPrice;
        // Start may run several times in one test, so the units of the previous round must go, or
        // UnitOf could return a stale one with the same id.
        units_.clear();
        // Built from the request's own list, so the units keep the order of the mediums passed in.
        for (const auto& medium : request_->Controller.ad) units_.push_back(qmtest::Unit(medium));
        ext_ = std::make_shared<BiddingWinRateOptimization>(request_, units_);
        // The timer task is not awaited. It moves on as Wait() runs frames.
        BiddingWinRateOptimization::Check4FixedTime(ext_).Forget();
    }
    // Returns the same unit object the extension was given. An unknown id gives null, which the
    // helpers below pass on unchecked, so use only ids passed to Start.
    Api::AdParameterPtr UnitOf(const std::string& id) const {
        for (const auto& unit : units_) {
            if (unit->SdkUnitId() == id) return unit;
        }
        return nullptr;
    }
    // Hands the bid over at once and returns it, so the test can read what it was told. No frame
    // runs in here, so an entry present right after the call was made inside the handler.
    std::shared_ptr<BidAd> Bid(const std::string& id, double value) {
        auto ad = std::make_shared<BidAd>(request_, UnitOf(id), value);
        ext_->OnSingleAdBiddingSuccess(ad);
        return ad;
    }
    void FailedToLoad(const std::string& id) {
        ext_->OnSingleAdFailToLoad(std::make_shared<UnitRequest>(UnitOf(id)), nullptr);
    }
    void NoBid(const std::string& id) {
        ext_->OnSingleAdBiddingFailure(std::make_shared<UnitRequest>(UnitOf(id)), nullptr);
    }
    // The loaded value is separate from the unit's configured one: a unit configured at 2.0 may
    // load at 1.0.
    void Loaded(const std::string& id, double value) {
        ext_->OnSingleAdLoaded(std::make_shared<qmtest::CacheAd>(request_, UnitOf(id), value));
    }
    // Real seconds on the manual clock.
    void Wait(double seconds) { Frames(static_cast<int>(seconds * 10 + 0.5), 0.1); }

    Api::RequestParameterPtr request_;
    std::vector<Api::AdParameterPtr> units_;
    std::shared_ptr<BiddingWinRateOptimization> ext_;
};

using Told = std::vector<std::string>;

// The bid of 1.5 is below both AdMob units at 2.0, so it is held. By seven seconds it wins against
// a loaded 1.0 but loses to a loaded 1.5, so a tie goes to the ad already loaded.
TEST_F(BiddingWinRateTest, ALoneBidBelowAStillLoadingUnitWaitsSevenSeconds) {
    struct Case {
        const char* name;
        std::optional<double> comparedLoads;  // an AdMob ad of this value loads at 2 s
        Told told;
    };
    const std::vector<Case> cases = {
        {"nothing loads", std::nullopt, {"load after waiting"}},
        {"a lower ad loads", 1.0, {"load after waiting"}},
        {"an equal ad loads", 1.5, {"not to load"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start({Medium(Platform::Facebook, "fb"), Medium(Platform::Admob, "a", 2.0f), Medium(Platform::Admob, "b", 2.0f)});
        auto bid = Bid("fb", 1.5);
        EXPECT_TRUE(bid->told.empty());
        // Wait counts frames of 0.1 s: 2 s is 20 frames, and the 4.5 s below is 45.
        Wait(2);
        if (c.comparedLoads) Loaded("a", *c.comparedLoads);
        Wait(4.5);
        // 2 + 4.5 = 6.5 s have passed, so the decision at seven seconds is still ahead.
        EXPECT_EQ(ext_->CurrentTimeSpan(), BiddingWinRateOptimization::TimeSpan::TIME_SPAN_3_7);
        // The equal case is left out here: its outcome is checked at 7.5 s, without fixing the
        // moment it was told.
        if (!c.comparedLoads || *c.comparedLoads < 1.5) {
            EXPECT_TRUE(bid->told.empty()) << "b still loads at 2.0";
        }
        // 7.5 s in all, just past the limit. The further 3 s show that the timer does not tell the
        // bid again.
        Wait(1);
        EXPECT_EQ(bid->told, c.told);
        Wait(3);
        EXPECT_EQ(bid->told, c.told) << "told once";
    }
}

TEST_F(BiddingWinRateTest, ALowerBidIsReleasedAtOnceWhileTheHigherWaits) {
    Start({Medium(Platform::Facebook, "fb1"), Medium(Platform::Facebook, "fb2"), Medium(Platform::Applovin, "m", 1.0f)},
          /*floorPrice=*/5.0);
    auto low = Bid("fb1", 1.0);
    EXPECT_TRUE(low->told.empty()) << "the other bid is still out";
    // 3.0 is above the 1.0 configured for m, so without the floor price m would be no reason to
    // hold this bid.
    auto high = Bid("fb2", 3.0);
    EXPECT_EQ(low->told, Told{"not to load"});
    EXPECT_TRUE(high->told.empty()) << "the AppLovin floor of 5 holds it while m loads";
    // m was the last unit to compare with. Its failure releases the bid inside the handler, before
    // any waiting is over.
    FailedToLoad("m");
    EXPECT_EQ(high->told, Told{"load before waiting"});
    EXPECT_EQ(low->told, Told{"not to load"}) << "told once";
}

TEST_F(BiddingWinRateTest, ALowerBidArrivingAfterTheBestWasToldIsReleasedAtOnce) {
    // The best loads once the first span is over; a later, lower bid must
    // not wait out its request's time-out.
    Start({Medium(Platform::Facebook, "fb1"), Medium(Platform::Facebook, "fb2")});
    auto high = Bid("fb1", 3.0);
    // fb2 has not answered yet, so the best bid stays held until the first span ends at three
    // seconds.
    Wait(3.5);
    EXPECT_EQ(high->told, Told{"load before waiting"});
    auto low = Bid("fb2", 1.0);
    EXPECT_EQ(low->told, Told{"not to load"});
    EXPECT_EQ(high->told, Told{"load before waiting"});

    // Also when the best holds no creative back.
    Start({Medium(Platform::Facebook, "fb1"), Medium(Platform::Facebook, "fb2"), Medium(Platform::Admob, "a", 9.0f)});
    // Made by hand because Bid() hands the ad over before intercept could be changed.
    auto open = std::make_shared<BidAd>(request_, UnitOf("fb1"), 3.0);
    open->intercept = false;
    ext_->OnSingleAdBiddingSuccess(open);
    // The AdMob unit at 9.0 is still loading, yet this bid gets its answer at once: 2.0 already
    // loses to the 3.0 bid, whatever the unit does.
    auto later = Bid("fb2", 2.0);
    EXPECT_EQ(later->told, Told{"not to load"});
    EXPECT_TRUE(open->told.empty());
}

TEST_F(BiddingWinRateTest, WithoutComparedUnitsTheBestLoadsOnceEveryBidIsIn) {
    Start({Medium(Platform::Facebook, "fb1"), Medium(Platform::Facebook, "fb2"), Medium(Platform::Facebook, "fb3")});
    auto first = Bid("fb1", 2.0);
    // The loser of the tie is told while fb3 is still out. The best has to wait for that last
    // answer.
    auto equal = Bid("fb2", 2.0);
    EXPECT_TRUE(first->told.empty());
    EXPECT_EQ(equal->told, Told{"not to load"}) << "on equal bids the earlier stays best";
    // A failed bid counts as an answer too, so this completes the round without any time passing.
    NoBid("fb3");
    EXPECT_EQ(first->told, Told{"load before waiting"});
}

TEST_F(BiddingWinRateTest, WhenEveryBidFailsNothingIsTold) {
    Start({Medium(Platform::Facebook, "fb1"), Medium(Platform::Facebook, "fb2"), Medium(Platform::Admob, "a", 1.0f)});
    NoBid("fb1");
    NoBid("fb2");
    Loaded("a", 1.0);
    // No bid ad exists to be asked, so the test looks at the empty success list and at the timer,
    // which still reaches the last span.
    Wait(8);
    EXPECT_TRUE(ext_->SuccessBiddingAds().empty());
    EXPECT_EQ(ext_->CurrentTimeSpan(), BiddingWinRateOptimization::TimeSpan::TIME_SPAN_7_MAX);
}

class WinRateLogicTest : public qmtest::MediationTest {
protected:
    void SetUp() override {
        MediationTest::SetUp();
        for (auto platform : {Platform::Admob, Platform::Facebook, Platform::Applovin, Platform::Adx}) {
            // Set before any logic is asked for, with a separate fake client for each platform.
            Mediation::Instance().SetPlatformClient(platform, std::make_shared<qmtest::FakePlatformClient>());
        }
    }
    // Looks up by unit id the requests that the logic makes.
    qmtest::FakeRequests requests_;
};

TEST_F(WinRateLogicTest, OnlyLevelCascadeLoadsWithFacebookUnitsRunTheExtension) {
    struct Case {
        int mode;
        bool facebook;
        bool on;
    };
    // Two things are needed: mode 1026 or 1028, and a Facebook unit. 1026 without Facebook is off,
    // and so are 1024 and 1025 with it.
    for (const auto& c : std::vector<Case>{{1026, true, true}, {1028, true, true}, {1026, false, false},
                                           {1024, true, false}, {1025, true, false}}) {
        SCOPED_TRACE(c.mode);
        std::vector<PlatformMedium> mediums{Medium(Platform::Admob, "a", 1)};
        if (c.facebook) mediums.push_back(Medium(Platform::Facebook, "fb"));
        auto logic = std::dynamic_pointer_cast<BaseLogic>(
            Mediation::Instance().ProvideLogic(qmtest::Placement(AdFormat::Interstitial, mediums, c.mode)));
        ASSERT_TRUE(logic);
        logic->Start();
        Frames(2);
        EXPECT_EQ(FunctionSwitch::IsBiddingWinRateOptimizationOn(*logic), c.on);
        {
            // The switch and the list of extensions are checked separately, since they must agree.
            // The inner block ends the LogicExt before the logic it refers to is stopped.
            LogicExt ext(*logic);
            EXPECT_EQ(ext.Extensions().size(), c.on ? 1u : 0u);
        }
        logic->Stop();
        Frames(2);
    }
}

TEST_F(WinRateLogicTest, TheLogicFeedsEachBidToTheExtension) {
    auto request = qmtest::Placement(AdFormat::Interstitial, {Medium(Platform::Facebook, "fb")}, 1026);
    auto logic = std::dynamic_pointer_cast<BaseLogic>(Mediation::Instance().ProvideLogic(request));
    logic->Start();
    Frames(2);
    // Looking up a request that was never made would make the rest meaningless, so the test stops
    // here.
    ASSERT_TRUE(requests_.Made("fb"));
    // The bid carries the unit of the logic's own request, so the extension sees a unit it knows.
    auto bid = std::make_shared<BidAd>(request, requests_["fb"].AdParam(), 1.0);
    requests_["fb"].BidWin(bid);
    EXPECT_EQ(bid->told, Told{"load before waiting"}) << "the only bid, with nothing to compare";
    logic->Stop();
    Frames(3);
}

}  // namespace
