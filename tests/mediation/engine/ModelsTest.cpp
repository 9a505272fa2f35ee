/*
 * Pins down the value rules of small model types: when sizes and fill records are equal and hash
 * alike, how ids are handed out across threads, which platforms must answer at start-up, and what
 * a trigger copies from its loader. Most tests build the objects directly and need no running
 * mediation. The trigger test alone uses the shared fixture, because it moves the fixture's clock.
 */
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include <gtest/gtest.h>

#include "mediation/MediationFixture.h"
#include "mediation/api/BannerLoader.h"
#include "mediation/api/InterstitialLoader.h"
#include "mediation/engine/data/AdFillRecord.h"
#include "mediation/engine/models/AdSize.h"
#include "mediation/engine/models/PlatformAnnotations.h"
#include "mediation/engine/models/TriggerData.h"
#include "mediation/engine/models/UniqueIdGenerator.h"

using namespace Tarnwick::Core;
using Tarnwick::Api::Platform;

namespace {

// A size of its own kind, as an adaptive banner's would be.
class AdaptiveSize : public AdSize {
public:
    using AdSize::AdSize;
};

TEST(AdSizeTest, ASizeEqualsOnlySizesOfItsOwnTypeWithTheSameNumbers) {
    const AdSize banner(320, 50);
    const AdaptiveSize adaptive(320, 50);
    EXPECT_TRUE(banner == AdSize::Banner);
    // Equal sizes have to hash equally, or an unordered container would miss a size it holds.
    EXPECT_EQ(banner.GetHashCode(), AdSize::Banner.GetHashCode());
    EXPECT_EQ(std::hash<AdSize>{}(banner), std::hash<AdSize>{}(AdSize::Banner));
    // Same numbers but another dynamic type. Both directions are checked because an equality that
    // looked at only one side's type could answer differently when the operands are swapped.
    EXPECT_FALSE(adaptive == AdSize::Banner);
    EXPECT_FALSE(AdSize::Banner == adaptive);
    EXPECT_FALSE(banner == AdSize(50, 320));
    // The static form takes pointers: two nulls are equal, and a null never equals a size.
    EXPECT_TRUE(AdSize::Equals(nullptr, nullptr));
    EXPECT_FALSE(AdSize::Equals(&banner, nullptr));
    EXPECT_FALSE(AdSize::Equals(nullptr, &banner));

    EXPECT_TRUE(AdSize(728, 90).IsBannerOrLeaderBoard());
    EXPECT_TRUE(AdSize(300, 250).IsMediumRectangle());
    EXPECT_TRUE(AdSize::MediumRectangle.Supported());
    EXPECT_FALSE(AdSize(320, 100).Supported());
    EXPECT_FALSE(adaptive.Supported());
}

TEST(UniqueIdGeneratorTest, EightThreadsGetDistinctIdsFromOneOn) {
    UniqueIdGenerator generator;
    constexpr int kThreads = 8;
    constexpr int kPerThread = 2000;
    // Each thread fills its own vector, so push_back needs no lock. The outer vector has its full
    // size before the threads start, so the references into it stay valid.
    std::vector<std::vector<std::int64_t>> ids(kThreads);
    {
        // The inner block ends before the ids are merged: the jthread destructors join there, so
        // all writes are finished.
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t) {
            // The reference to the thread's own vector is bound here, in the loop, so the thread
            // never reads t, which changes meanwhile.
            threads.emplace_back([&generator, &mine = ids[static_cast<std::size_t>(t)]] {
                for (int i = 0; i < kPerThread; ++i) mine.push_back(generator.Generate());
            });
        }
    }
    std::vector<std::int64_t> all;
    for (const auto& mine : ids) all.insert(all.end(), mine.begin(), mine.end());
    std::sort(all.begin(), all.end());
    ASSERT_EQ(all.size(), static_cast<std::size_t>(kThreads * kPerThread));
    // Sorted, the 8 * 2000 ids must be exactly 1 to 16000. A duplicate or a gap would shift some
    // element away from i + 1.
    for (std::size_t i = 0; i < all.size(); ++i) ASSERT_EQ(all[i], static_cast<std::int64_t>(i + 1));
}

class TriggerDataTest : public qmtest::MediationTest {};

TEST_F(TriggerDataTest, AFullScreenTriggerKeepsItsExtraParametersAndABannerFollowsItsLoader) {
    Tarnwick::Api::InterstitialLoader interstitial("inter_main", true);
    interstitial.LocalExtraParams.LevelId(12).ActivityName("daily");
    TriggerData shown(&interstitial, "level_end", {true});
    // Changed after the trigger was made: the full-screen trigger must still report level 12 and
    // "daily".
    interstitial.LocalExtraParams.LevelId(13).ActivityName("travel");
    EXPECT_EQ(shown.LocalExtraParams().GetLevelId(), 12);
    EXPECT_EQ(shown.LocalExtraParams().GetActivityName(), "daily");
    EXPECT_EQ(shown.Scene(), "level_end");
    EXPECT_TRUE(shown.TriggerParams().IgnoreBackgroundTriggerCheck);
    EXPECT_EQ(shown.AdLoader(), &interstitial);

    Tarnwick::Api::BannerLoader bannerLoader("banner_main", Tarnwick::Api::AdPosition::Bottom);
    TriggerData banner(&bannerLoader, "home", {});
    const auto firstShown = banner.TriggerTime();
    // Set after the trigger was made as well, but a banner trigger reads through to its loader and
    // sees 40.
    bannerLoader.LocalExtraParams.LevelId(40);
    EXPECT_EQ(banner.LocalExtraParams().GetLevelId(), 40);
    clock_->Advance(engine::TimeSpan::FromSeconds(5));
    banner.OverrideDataForBanner("level");
    EXPECT_EQ(banner.Scene(), "level");
    // Overriding also renews the trigger time, which counts in milliseconds: five seconds on the
    // clock are 5000 here.
    EXPECT_EQ(banner.TriggerTime(), firstShown + 5000);
}

TEST(PlatformAnnotationsTest, OnlyAppLovinsStartIsAwaitedAndAnUnknownPlatformHasNoConfiguration) {
    const std::vector<std::pair<Platform, bool>> platforms = {
        {Platform::CoreFramework, false}, {Platform::Facebook, false}, {Platform::Admob, false},
        {Platform::Adx, false},           {Platform::Applovin, true},  {Platform::Aps, false},
    };
    for (const auto& [platform, required] : platforms) {
        SCOPED_TRACE(Tarnwick::Api::ToString(platform));
        EXPECT_EQ(IsInitSucceedRequired(platform), required);
        EXPECT_EQ(GetMatchKeys(platform).Android, 0);
        EXPECT_FALSE(GetAttributeOfType<Protocol>(platform).has_value());
    }
    // A network id read from a configuration that this build does not know.
    try {
        // The cast gives the enum a number that none of its platforms has; the lookup must throw
        // instead of answering with a default.
        IsInitSucceedRequired(static_cast<Platform>(50099));
        // Reached only when the call above returned normally.
        ADD_FAILURE() << "no exception";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Don't found PlatformConfiguration Annotation for platform 50099");
    }
}

TEST(AdFillRecordTest, TextFormEqualityAndHashCoverEveryField) {
    AdFillRecord record;
    record.Id = 7;
    record.Key = "req-1";
    record.AdFormat = Tarnwick::Api::AdFormat::Reward;
    record.PlacementId = "reward_main";
    record.Platform = 50027;
    record.UnitId = "unit-a";
    record.Value = 1.5;
    record.Timestamp = 1714564800000;
    EXPECT_EQ(record.ToString(),
              "Id: 7, Key: req-1, AdFormat: Reward, PlacementId: reward_main, Platform: 50027, UnitId: unit-a, "
              "Value: 1.5, Timestamp: 1714564800000");

    AdFillRecord same = record;
    same.Value = 1.5;
    EXPECT_TRUE(record == same);
    EXPECT_EQ(record.GetHashCode(), same.GetHashCode());
    // 0.0 and -0.0 compare equal although their bits differ, so a hash taken from the raw bits
    // would break the rule that equal records hash equally.
    AdFillRecord zero = record, negativeZero = record;
    zero.Value = 0.0;
    negativeZero.Value = -0.0;
    EXPECT_TRUE(zero == negativeZero);
    EXPECT_EQ(zero.GetHashCode(), negativeZero.GetHashCode());

    std::unordered_set<int> hashes{record.GetHashCode()};
    // One change for each field. A field added to the record needs an entry here, or this test
    // does not notice when equality or the hash leaves it out.
    const std::vector<void (*)(AdFillRecord&)> changes = {
        [](AdFillRecord& r) { r.Id = 8; },
        [](AdFillRecord& r) { r.Key = "req-2"; },
        [](AdFillRecord& r) { r.AdFormat = Tarnwick::Api::AdFormat::Interstitial; },
        [](AdFillRecord& r) { r.PlacementId = "other"; },
        [](AdFillRecord& r) { r.Platform = 50002; },
        [](AdFillRecord& r) { r.UnitId = "unit-b"; },
        [](AdFillRecord& r) { r.Value = 1.25; },
        [](AdFillRecord& r) { r.Timestamp += 1; },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(i);
        // Starts from the unchanged record each time, so exactly one field differs.
        AdFillRecord changed = record;
        changes[i](changed);
        EXPECT_FALSE(changed == record);
        hashes.insert(changed.GetHashCode());
    }
    // Eight changed records and the original give nine hashes; a field missing from the hash would
    // repeat the original's and leave eight.
    EXPECT_EQ(hashes.size(), changes.size() + 1) << "each field moves the hash";
}

}  // namespace
