/*
 * Checks how the per-format ad cache decides readiness, picks its best ad, handles repeated fills,
 * purges dead ads and hands out one holder to all threads. The tests build CacheAds through the
 * fixture, put them into the holder of a format and read back its answers together with the ads'
 * own dispose counts and slot flags. Holders are shared through static calls, so tests that run
 * several cases reset them between rounds. Several queries can purge as they answer, so the order
 * of the checks matters.
 */
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "mediation/api/AdCacheHolder.h"
#include "mediation/api/AdFinder.h"
#include "mediation/MediationFixture.h"
#include "mediation/RequestFakes.h"

using Tarnwick::Aider::AdCacheHolder;
using Tarnwick::Aider::AdFinder;
using Tarnwick::Api::AdFormat;
using Tarnwick::Api::Platform;
using Tarnwick::Core::MediationAdPtr;
using qmtest::CacheAd;
using qmtest::Medium;

namespace {

// Ads made with the same format and concurrent value share one request object and so belong to one
// load. Consuming its slot through one ad therefore shows on all the others.
class AdCacheTest : public qmtest::MediationTest {
protected:
    // A load of four units; its ads are made per unit index.
    std::shared_ptr<CacheAd> Ad(AdFormat format, Platform platform, int step, double value, bool winner = false,
                                int concurrent = 1024) {
        // A first use of the key leaves a null entry here, which is then filled through the
        // reference, so later calls find the same load.
        auto& request = requests_[{format, concurrent}];
        if (!request) {
            request = qmtest::Placement(format, {Medium(platform, "u0"), Medium(platform, "u1"),
                                                 Medium(platform, "u2"), Medium(platform, "u3")},
                                        concurrent);
        }
        // The step picks one of the four units and must be 0 to 3, since the index isn't checked.
        auto unit = qmtest::Unit(request->Controller.ad[static_cast<std::size_t>(step)]);
        // The load's units carry the platform of the call that created it. A later call may ask
        // for another platform, so the ad's unit is set again.
        unit->Medium.SetPlatform(platform);
        // Creation times run 1, 2, 3 and so on in the order of the calls, so no two ads of a test
        // tie on age.
        auto ad = std::make_shared<CacheAd>(request, unit, value, ++created_);
        ad->winner = winner;
        return ad;
    }

    std::map<std::pair<AdFormat, int>, Tarnwick::Core::Api::RequestParameterPtr> requests_;
    std::int64_t created_ = 0;
};

TEST_F(AdCacheTest, ReadinessNeedsTwoWinnersOfThreeUnlessOnePlatformServesTheLoad) {
    struct Case {
        std::vector<bool> winners;
        bool singlePlatform;
        bool ready;
    };
    // With mixed platforms, two winners among three ads are enough, but one winner among three is
    // not, and neither are two winners without a third ad. With a single platform one winner is
    // enough, while two losers or an empty cache are not.
    const std::vector<Case> cases = {
        {{false, false, true}, false, false},
        {{true, true, false}, false, true},
        {{true, true}, false, false},
        {{true}, true, true},
        {{false, false}, true, false},
        {{}, true, false},
    };
    for (const auto& c : cases) {
        // Without the reset, ads of the previous case would count towards this one. The load
        // itself is shared by all cases, which works because no ad is taken and its slot stays
        // unconsumed.
        AdCacheHolder::Reset();
        auto& cache = *AdCacheHolder::GetInstance(AdFormat::Reward);
        auto single = qmtest::Unit(Medium(Platform::Applovin, "m"));
        auto mixed = qmtest::Unit(Medium(Platform::Admob, "a"));
        // The platform rule comes from the units announced here and not from the ads put later:
        // those are all AdMob, even where the announced units are AppLovin.
        cache.NotifyBeforeStartRequestGroups(nullptr, c.singlePlatform ? std::vector{single, single}
                                                                        : std::vector{single, mixed});
        EXPECT_EQ(cache.IsSingleFormatAndOnlySinglePlatformRequest(), c.singlePlatform);
        int step = 0;
        for (bool winner : c.winners) cache.Put(Ad(AdFormat::Reward, Platform::Admob, step++, 1, winner));
        EXPECT_EQ(cache.IsReady(), c.ready) << c.winners.size() << " ads, single " << c.singlePlatform;
    }
    // An empty list of units also counts as a single platform.
    AdCacheHolder::GetInstance(AdFormat::Banner)->NotifyBeforeStartRequestGroups(nullptr, {});
    EXPECT_TRUE(AdCacheHolder::GetInstance(AdFormat::Banner)->IsSingleFormatAndOnlySinglePlatformRequest());
}

TEST_F(AdCacheTest, ACascadeRewardCacheIsReadyOnlyWithAnAdItCanShow) {
    // Both values go through the same steps and must behave alike; each gets its own load, because
    // concurrent is part of the fixture's key.
    for (int mode : {1030, 1032}) {
        AdCacheHolder::Reset();
        auto& cache = *AdCacheHolder::GetInstance(AdFormat::Reward);
        // The two ads fail for different reasons, one not ready and the other stale, so neither
        // check can stand in for the other.
        auto notReady = Ad(AdFormat::Reward, Platform::Applovin, 0, 1, false, mode);
        notReady->ready = false;
        auto stale = Ad(AdFormat::Reward, Platform::Admob, 1, 1, false, mode);
        stale->stale = true;
        cache.Put(notReady);
        cache.Put(stale);
        EXPECT_FALSE(cache.IsReady()) << "unconsumed slots, but nothing to show, mode " << mode;
        EXPECT_EQ(notReady->disposed + stale->disposed, 0) << "no purge on this path";

        auto good = Ad(AdFormat::Reward, Platform::Admob, 2, 1, false, mode);
        cache.Put(good);
        EXPECT_TRUE(cache.IsReady()) << "one showable ad is enough, mode " << mode;
        EXPECT_EQ(cache.TryGetAd(), good);
        EXPECT_TRUE(good->ReqParam()->AdSlotConsumed);
        // This ad is ready and fresh, but it shares its request with the one just taken, whose
        // AdSlotConsumed is now set. That alone keeps the cache from being ready.
        cache.Put(Ad(AdFormat::Reward, Platform::Admob, 3, 1, false, mode));
        EXPECT_FALSE(cache.IsReady()) << "the load's slot is consumed";
        requests_.clear();
    }
}

TEST_F(AdCacheTest, TheBestAdByValueThenStep) {
    // (step of 4, value) pairs and the index of the winner.
    struct Case {
        std::vector<std::pair<int, double>> ads;
        std::size_t best;
    };
    // Between two valued ads the higher value wins. If one has no value, the earlier step wins: 0
    // at step 1 beats 5 at step 3, but 0 at step 3 loses to 5 at step 2. In the last row neither 0
    // nor -1 counts as a value, so step 1 wins although its number is lower.
    const std::vector<Case> cases = {
        {{{3, 5}, {1, 0}}, 1},          // an unvalued unit earlier in the waterfall
        {{{1, 5}, {1, 0}}, 0},          // a tie in steps goes to the value
        {{{2, 5}, {3, 0}}, 0},
        {{{3, 2}, {0, 7}, {2, 7}}, 1},  // equal values: the earlier step
        {{{2, 7}, {2, 7}}, 0},          // then the earlier creation
        {{{2, 0}, {1, -1}}, 1},
    };
    for (const auto& c : cases) {
        std::vector<MediationAdPtr> ads;
        // Ads are created in list order, so the first of two equal entries is also the older one,
        // which the row with two {2, 7} pairs relies on.
        for (const auto& [step, value] : c.ads) ads.push_back(Ad(AdFormat::Interstitial, Platform::Admob, step, value));
        EXPECT_EQ(AdFinder::FindBestAd(ads), ads[c.best]) << "case with " << c.ads.size() << " ads";
    }
    EXPECT_EQ(AdFinder::FindBestAd(std::vector<MediationAdPtr>{}), nullptr);
    // The step is the unit's index over the number of units in its load, here 3 / 4.
    EXPECT_EQ(AdFinder::VirtualAdStep(*Ad(AdFormat::Interstitial, Platform::Admob, 3, 1)), 0.75);
    // A load without units offers nothing to divide by. The step is then the largest 32-bit signed
    // integer, which puts the ad behind any ad with a real position.
    auto orphan = std::make_shared<CacheAd>(qmtest::Placement(AdFormat::Interstitial, {}),
                                            qmtest::Unit(Medium(Platform::Admob, "a")), 1);
    EXPECT_EQ(AdFinder::VirtualAdStep(*orphan), 2147483647.0);

    auto winner = Ad(AdFormat::Interstitial, Platform::Admob, 0, 3);
    // The failed group carries no ad and must be passed over. Of the other two, the expected ad
    // has both the higher value, 3 against 2, and the earlier step.
    std::vector<Tarnwick::Core::GroupResult> results = {
        Tarnwick::Core::GroupResult::WithFailed(Tarnwick::Core::MediationError::ByAllPlatformFailed),
        Tarnwick::Core::GroupResult::WithSuccess(Ad(AdFormat::Interstitial, Platform::Admob, 1, 2)),
        Tarnwick::Core::GroupResult::WithSuccess(winner)};
    EXPECT_EQ(AdFinder::FindBestAd(results), winner);
}

TEST_F(AdCacheTest, ASingleUnitsFillIsCachedOnce) {
    // The same AppLovin fill of unit u0, loaded twice.
    const auto putTwice = [this](AdFormat format) {
        auto& cache = *AdCacheHolder::GetInstance(format);
        std::vector<std::shared_ptr<CacheAd>> ads;
        for (int i = 0; i < 2; ++i) {
            ads.push_back(Ad(format, Platform::Applovin, 0, 1));
            // The same plug-in id makes the two ads one fill, although they are separate objects
            // with different creation times.
            ads.back()->SetPluginAdId("fill-1");
            cache.Put(ads.back());
        }
        return ads;
    };
    const auto rewarded = putTwice(AdFormat::Reward);
    auto& cache = *AdCacheHolder::GetInstance(AdFormat::Reward);
    // The first ad keeps its place and the second is turned away, so a repeated fill does not
    // replace the one already held.
    EXPECT_EQ(cache.CachedCount(), 1);
    EXPECT_TRUE(AdCacheHolder::Contains(rewarded[0]));
    EXPECT_FALSE(AdCacheHolder::Contains(rewarded[1]));

    // Same unit, different fill id: now the newer ad takes the place of the old one, and the count
    // stays at 1.
    auto newer = Ad(AdFormat::Reward, Platform::Applovin, 0, 1);
    newer->SetPluginAdId("fill-2");
    cache.Put(newer);
    EXPECT_EQ(cache.CachedCount(), 1);
    EXPECT_TRUE(AdCacheHolder::Contains(newer));
    EXPECT_EQ(rewarded[0]->disposed, 0) << "replaced, not disposed";

    // Interstitials are not single: both stay.
    putTwice(AdFormat::Interstitial);
    EXPECT_EQ(AdCacheHolder::GetInstance(AdFormat::Interstitial)->CachedCount(), 2);
}

TEST_F(AdCacheTest, TakingMarksTheSlotAndAPurgeDisposesDeadAds) {
    auto& cache = *AdCacheHolder::GetInstance(AdFormat::Interstitial);
    // The values are chosen so that state has to beat value: the stale ad has the highest, 9, and
    // the one not ready has 8, yet the ad to be taken is worth 4.
    auto low = Ad(AdFormat::Interstitial, Platform::Admob, 1, 1, true);
    auto high = Ad(AdFormat::Interstitial, Platform::Admob, 2, 4, false);
    auto stale = Ad(AdFormat::Interstitial, Platform::Admob, 3, 9, true);
    stale->stale = true;
    auto waiting = Ad(AdFormat::Interstitial, Platform::Admob, 0, 8);
    waiting->ready = false;
    for (const auto& ad : {low, high, stale, waiting}) cache.Put(ad);

    EXPECT_EQ(cache.GetCacheInfo(), "1_1");
    EXPECT_EQ(stale->disposed, 1);
    EXPECT_EQ(waiting->disposed, 0) << "a times ad that is not ready yet stays";
    // Value decides between the two showable ads, 4 against 1, even though the lower one is a
    // winner and sits earlier in the load.
    EXPECT_EQ(cache.TryGetAd(), high);
    EXPECT_TRUE(high->ReqParam()->AdSlotConsumed);
    EXPECT_FALSE(AdCacheHolder::Contains(high));
    EXPECT_EQ(cache.TryGetAd(), low);
    EXPECT_EQ(cache.TryGetAd(), nullptr) << "the one left is not ready";
    // The waiting ad was neither handed out nor disposed, yet it does not count while it is not
    // ready.
    EXPECT_EQ(cache.CachedCount(), 0);

    // A single ad that is no longer ready is dead.
    auto& rewards = *AdCacheHolder::GetInstance(AdFormat::Reward);
    auto single = Ad(AdFormat::Reward, Platform::Applovin, 0, 1);
    single->SetPluginAdId("fill");
    rewards.Put(single);
    // Turned off after Put, so the ad enters the cache alive. The count on the next line finds it
    // dead, so the dispose check has to come after that call.
    single->ready = false;
    EXPECT_EQ(rewards.CachedCount(), 0);
    EXPECT_EQ(single->disposed, 1);

    auto& admob = *AdCacheHolder::GetInstance(AdFormat::Banner);
    admob.Put(Ad(AdFormat::Banner, Platform::Admob, 1, 1));
    admob.Put(Ad(AdFormat::Banner, Platform::Facebook, 2, 1));
    // Both banners belong to the same load, but the one from u2 was given another platform, so
    // just u1 is listed.
    EXPECT_EQ(admob.GetCachedAdMobUnits(), (std::set<std::string>{"u1"}));
}

TEST_F(AdCacheTest, OneHolderPerFormatFromAnyThread) {
    // Sized before the threads start, so the elements never move and each thread writes its own
    // slot without a lock.
    std::vector<AdCacheHolder*> seen(8);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        // The index is captured by value because the loop changes it while earlier threads may
        // still be running.
        threads.emplace_back([&seen, i] { seen[i] = AdCacheHolder::GetInstance(AdFormat::Reward).get(); });
    }
    // All threads must be joined before seen is read; the join also makes their writes visible
    // here.
    for (auto& thread : threads) thread.join();
    for (const auto* holder : seen) EXPECT_EQ(holder, AdCacheHolder::GetInstance(AdFormat::Reward).get());
    EXPECT_NE(AdCacheHolder::GetInstance(AdFormat::Interstitial).get(), seen[0]);

    auto& rewards = *AdCacheHolder::GetInstance(AdFormat::Reward);
    rewards.Put(Ad(AdFormat::Reward, Platform::Admob, 0, 1));
    // An empty list turns the single-platform flag on, so the last check of this test shows that
    // the reset turned it off again.
    rewards.NotifyBeforeStartRequestGroups(nullptr, {});
    Tarnwick::Api::VesmerMediation::Instance().Reset();
    EXPECT_EQ(rewards.CachedCount(), 0) << "a reset empties the holders";
    // The holder keeps its address across a reset, so references taken earlier, such as rewards,
    // remain usable.
    EXPECT_EQ(AdCacheHolder::GetInstance(AdFormat::Reward).get(), &rewards) << "and keeps them";
    EXPECT_FALSE(rewards.IsSingleFormatAndOnlySinglePlatformRequest());
}

}  // namespace
