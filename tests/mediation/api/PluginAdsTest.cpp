/*
 * Tests what the mediation makes of the data a plug-in gives with a filled ad. The text becomes a
 * plugin ad that may carry an id and a revenue, that ad is turned into a value for the unit, and
 * the id is used to spot a fill that was handed out twice. Test mode and the monitor mode change
 * which value is reported. The duplicate check remembers fills between calls until the mediation
 * is reset, so the order of its cases matters.
 */
#include <cmath>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/AppInfo.h"
#include "mediation/api/VesmerMediation.h"
#include "mediation/api/ads/AdValueTransformer.h"
#include "mediation/api/ads/DuplicateAdProcessor.h"
#include "mediation/api/ads/ExtraParams.h"
#include "mediation/api/ads/IPluginAdFactory.h"
#include "mediation/api/ads/PluginAd.h"
#include "mediation/api/ads/Reward.h"
#include "mediation/api/ads/RevenuePluginAd.h"
#include "mediation/api/debugger/MediationDebugger.h"
#include "mediation/engine/core/Mediation.h"
#include "mediation/MediationAdStub.h"
#include "mediation/MediationFixture.h"

using namespace Tarnwick::Core;
using Tarnwick::Api::AdFormat;
using Tarnwick::Api::Platform;
using Tarnwick::Core::Debugger::AdMonitorMode;
using Tarnwick::Core::Debugger::MediationDebugger;

namespace {

class PluginAdsTest : public qmtest::MediationTest {
protected:
    // Test mode follows from the app's identifier, so it must be set before the ads are made:
    // their random value is drawn at construction.
    static void UseTestMode() { engine::AppInfo::SetIdentifier("com.quillmarsh.wordsearch.inner"); }
};

TEST_F(PluginAdsTest, ARevenuePluginAdReadsThePluginsTextByFieldName) {
    const RevenuePluginAd full(std::string(
        R"({"id":"f1","revenue":2.5,"network_id":7,"network_name":"Google AdMob","network_placement":"p/1",)"
        R"("load_latency":"[1,2]","other":true})"));
    EXPECT_EQ(full.Id(), "f1");
    EXPECT_DOUBLE_EQ(full.revenue, 2.5);
    // The plug-in may send the id as a number; it is kept as text.
    EXPECT_EQ(full.network_id, "7");
    EXPECT_EQ(full.GetNetworkName(), "Google AdMob");
    EXPECT_EQ(full.GetNetworkPlacement(), "p/1");
    EXPECT_EQ(full.GetLoadLatency(), "[1,2]");
    // The network_id is 7 here and 12 in the ExtraParams test, yet both give 50002 for Applovin,
    // so this overload does not pass that field on. Platforms without such an id give -1.
    EXPECT_EQ(full.GetNetworkId(Platform::Applovin), "50002");
    EXPECT_EQ(full.GetNetworkId(Platform::Admob), "-1");
    EXPECT_EQ(full.ToString(),
              "id: f1, revenue: 2.5, network_id: 7, network_name: Google AdMob, network_placement: p/1");

    // A null is treated like a missing field and is no error. Revenue and name fall back to 0 and
    // an empty text, while the id and the latency stay unset.
    const RevenuePluginAd sparse(std::string(R"({"revenue":null,"network_name":null})"));
    EXPECT_EQ(sparse.Id(), std::nullopt);
    EXPECT_DOUBLE_EQ(sparse.revenue, 0);
    EXPECT_EQ(sparse.network_name, "");
    EXPECT_EQ(sparse.GetLoadLatency(), std::nullopt);

    // A copy of a plugin ad made in the game keeps its fields.
    const auto made = std::make_shared<const RevenuePluginAd>(1.5);
    const RevenuePluginAd copy{Tarnwick::Plugins2::Protocol::NativeObject(PluginAdPtr(made))};
    EXPECT_EQ(copy.Id(), made->Id());
    EXPECT_DOUBLE_EQ(copy.revenue, 1.5);
}

TEST_F(PluginAdsTest, UnreadablePluginAdTextIsItsOwnError) {
    // Besides broken text, this covers valid JSON that is not an object and fields of the wrong
    // type, such as a revenue given as text.
    for (const char* text : {"", "{not json", "[1]", "null", R"({"revenue":"1.5"})", R"({"id":{"a":1}})"}) {
        EXPECT_THROW(RevenuePluginAd(std::string(text)), UnreadablePluginAdError) << text;
    }
    using Tarnwick::Plugins2::Protocol::NativeObject;
    // A wrapped object of another type, or none at all, is a wrong cast and not unreadable text,
    // so it raises a different error.
    EXPECT_THROW(RevenuePluginAd{NativeObject(PluginAdPtr(EmptyPluginAd::Instance()))}, std::bad_cast);
    EXPECT_THROW(RevenuePluginAd{NativeObject{}}, std::bad_cast);
}

TEST_F(PluginAdsTest, FillsMadeInTheGameHaveIdsOfTheirOwn) {
    const RevenuePluginAd a(2.0), b(2.0);
    // Both ids are checked to be set first, because the next line dereferences the optionals.
    ASSERT_TRUE(a.Id() && b.Id());
    EXPECT_NE(*a.Id(), *b.Id());
    EXPECT_DOUBLE_EQ(a.GetRevenue(), 2.0);  // outside test mode: the real value
}

TEST_F(PluginAdsTest, InTestModeTheRevenueIsAWholeNumberFrom1To99WithTheRealOneLogged) {
    UseTestMode();
    ASSERT_TRUE(Mediation::Instance().TestMode());
    // The value is random, so one ad would prove little; each pass makes a new one.
    for (int i = 0; i < 50; ++i) {
        // Cleared in each pass so that the log check below cannot be met by an earlier ad that
        // drew the same number.
        platform::native::AndroidLog::Clear();
        const RevenuePluginAd ad(2.5);
        const double value = ad.GetRevenue();
        EXPECT_GE(value, 1);
        EXPECT_LE(value, 99);
        EXPECT_EQ(value, std::floor(value));
        EXPECT_EQ(value, ad.GetRevenue());  // drawn once, at construction
        EXPECT_TRUE(LogHas("Call method GetRevenue().Real value is 2.5,random value is " +
                           std::to_string(static_cast<int>(value))));
    }
    // Ads simulated in the game keep their real value.
    MediationDebugger::ChangeAdMonitorMode(AdMonitorMode::PrefabAd);
    // The lines of the loop above contain "random value", so they have to go before its absence is
    // checked.
    platform::native::AndroidLog::Clear();
    EXPECT_DOUBLE_EQ(RevenuePluginAd(2.5).GetRevenue(), 2.5);
    EXPECT_TRUE(LogHas("Call method GetRevenue().Real value is 2.5"));
    EXPECT_FALSE(LogHas("random value"));
}

TEST_F(PluginAdsTest, NetworksThatReportRevenueGetRevenuePluginAdsOthersTheEmptyOne) {
    const std::string text = R"({"id":"f1","revenue":3})";
    for (const auto platform : {Platform::Facebook, Platform::Adx, Platform::Applovin, Platform::Admob, Platform::Aps}) {
        for (const auto format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Reward}) {
            const auto ad = IPluginAdFactory::Impl::Create(platform, format)->Create("u1", text);
            ASSERT_TRUE(ad);
            // The expectation comes from IsRevenueAd itself. The test therefore holds the factory
            // to that rule and does not fix which networks report revenue.
            if (Mediation::IsRevenueAd(platform, format)) {
                // Comparing typeid asks for exactly this class; a subclass would fail.
                ASSERT_EQ(typeid(*ad), typeid(RevenuePluginAd)) << static_cast<int>(platform);
                EXPECT_EQ(ad->Id(), "f1");
            } else {
                // Compares pointers: the ads without revenue data share one instance.
                EXPECT_EQ(ad, PluginAdPtr(EmptyPluginAd::Instance())) << static_cast<int>(platform);
                EXPECT_EQ(ad->Id(), std::nullopt);
            }
        }
    }
    EXPECT_EQ(EmptyPluginAd::Instance()->ToJson(), std::nullopt);
}

TEST_F(PluginAdsTest, AnEmptyPluginAdIsWorthTheUnitsEcpmOrTheMonitorsWhileMonitoring) {
    UseTestMode();
    PlatformMedium medium;
    medium.SetPlatform(Platform::Admob);
    // 1.25 and 4.5 have exact binary forms, so they survive the step from float to double and can
    // be compared exactly.
    medium.extra_data.ecpm = 1.25f;
    medium.extra_data.returnECpm = 4.5f;
    const Api::AdParameter unit(nullptr, "u1", medium);
    const auto fill = IPluginAdFactory::Impl::Create(Platform::Admob, AdFormat::Interstitial)->Create("u1", {});
    EXPECT_DOUBLE_EQ(AdValueTransformer::Transform(fill.get(), unit), 1.25);
    // A missing plugin ad is valued like an empty one, by the unit's own ecpm.
    EXPECT_DOUBLE_EQ(AdValueTransformer::Transform(nullptr, unit), 1.25);
    const RevenuePluginAd revenue(0.75);
    EXPECT_DOUBLE_EQ(AdValueTransformer::Transform(&revenue, unit), revenue.RandomValue());  // test mode

    MediationDebugger::ChangeAdMonitorMode(AdMonitorMode::NormalAd);
    ASSERT_TRUE(Mediation::IsMonitorAdOn());
    // Same fill and unit as before: only the monitor mode has changed, and returnECpm now replaces
    // ecpm.
    EXPECT_DOUBLE_EQ(AdValueTransformer::Transform(fill.get(), unit), 4.5);
}

TEST_F(PluginAdsTest, PaidExtraParametersGiveTheirTextsAndNoneForMissingOrNullKeys) {
    const ExtraParams full(
        R"({"placement_name":"home","network_id":12,"network_name":"Google AdMob Native","network_placement":null})");
    EXPECT_EQ(full.PlacementName(), "home");
    EXPECT_EQ(full.NetworkId(), "12");
    // The key is there but null, which reads as no value, the same as a missing key.
    EXPECT_EQ(full.NetworkPlacement(), std::nullopt);
    EXPECT_EQ(full.NetworkId(Platform::Applovin), 50002);
    EXPECT_EQ(full.NetworkId(Platform::Admob), -1);
    const auto paid = full.ToPaidExtraParams(Platform::Applovin);
    EXPECT_EQ(paid.PlacementName, "home");
    EXPECT_EQ(paid.NetworkId, "50002");
    EXPECT_EQ(paid.NetworkName, "Google AdMob Native");
    // In the struct handed on, a missing text becomes an empty one, so its readers need not test
    // for an unset value.
    EXPECT_EQ(paid.NetworkPlacement, "");

    const ExtraParams empty("{}");
    EXPECT_EQ(empty.PlacementName(), std::nullopt);
    EXPECT_EQ(empty.NetworkId(Platform::Applovin), -1);
    // Anything but a JSON object is refused, also a valid array or string, while an object without
    // keys is accepted.
    for (const char* text : {"", "[]", "\"text\"", "{broken"}) {
        EXPECT_THROW(ExtraParams{text}, std::invalid_argument) << text;
    }
}

TEST_F(PluginAdsTest, EveryRewardIsTheOneSharedEmptyReward) {
    // The addresses are compared, so Create must hand out the shared object and not an equal copy.
    EXPECT_EQ(&Reward::Create(), &Reward::KReward());
    EXPECT_EQ(Reward::KReward().Type, "");
    EXPECT_EQ(Reward::KReward().Amount, 0);
}

// A filled ad of a unit, with the plugin ad the duplicate check reads.
class FilledAd : public qmtest::MediationAdStub {
public:
    FilledAd(AdFormat format, Platform platform, std::string unitId, PluginAdPtr pluginAd)
        : MediationAdStub(std::make_shared<Api::RequestParameter>(format, "home", "placement"), Unit(platform, unitId)),
          pluginAd_(std::move(pluginAd)) {}
    PluginAdPtr PluginAd() const override { return pluginAd_; }

private:
    // Static because it is called while the base class is still being constructed, before this
    // object's own members exist.
    static Api::AdParameterPtr Unit(Platform platform, std::string unitId) {
        PlatformMedium medium;
        medium.SetPlatform(platform);
        // The index ends up in the error texts, as the 2 in "Reward_Applovin_placement_2".
        medium.Index = 2;
        return std::make_shared<Api::AdParameter>(nullptr, std::move(unitId), medium);
    }
    PluginAdPtr pluginAd_;
};

// The id is put between the quotes as it stands, so it must not hold a quote or a backslash. Empty
// and blank ids are fine and are used for the error cases.
PluginAdPtr Fill(const std::string& id) {
    return std::make_shared<const RevenuePluginAd>(std::string(R"({"id":")" + id + R"("})"));
}

TEST_F(PluginAdsTest, OnlyTheFirstAdOverAFillOfASharedUnitIsNoDuplicate) {
    struct Case {
        AdFormat format;
        Platform platform;
        const char* unit;
        const char* fill;
        bool duplicate;
    };
    // The rows run in order against one shared memory, so each result depends on the rows above
    // it. Reward u1 f1 is new in the first row and a duplicate in the second, while another fill,
    // another unit or another format counts as new.
    for (const auto& c : std::vector<Case>{
             {AdFormat::Reward, Platform::Applovin, "u1", "f1", false},
             {AdFormat::Reward, Platform::Applovin, "u1", "f1", true},
             {AdFormat::Reward, Platform::Applovin, "u1", "f2", false},
             {AdFormat::Reward, Platform::Applovin, "u2", "f1", false},
             {AdFormat::Banner, Platform::Applovin, "u1", "f1", false},
             {AdFormat::Banner, Platform::Applovin, "u1", "f1", true},
             // Units that are not shared are never duplicates.
             {AdFormat::Interstitial, Platform::Applovin, "u1", "f1", false},
             {AdFormat::Interstitial, Platform::Applovin, "u1", "f1", false},
             {AdFormat::Reward, Platform::Admob, "u1", "f1", false},
             {AdFormat::Reward, Platform::Admob, "u1", "f1", false},
         }) {
        EXPECT_EQ(DuplicateAdProcessor::IsDuplicateAd(FilledAd(c.format, c.platform, c.unit, Fill(c.fill))), c.duplicate)
            << static_cast<int>(c.format) << " " << c.unit << " " << c.fill;
    }
    // A new run forgets the fills.
    Tarnwick::Api::VesmerMediation::Instance().Reset();
    // The same ad as in the second row, which was a duplicate there.
    EXPECT_FALSE(DuplicateAdProcessor::IsDuplicateAd(FilledAd(AdFormat::Reward, Platform::Applovin, "u1", Fill("f1"))));
}

TEST_F(PluginAdsTest, ASharedUnitsAdWithoutUnitIdPluginAdOrFillIdIsAnError) {
    struct Case {
        const char* unit;
        PluginAdPtr pluginAd;
        const char* message;
    };
    // The checks run on the unit id, then the plugin ad, then its fill id. Text of spaces only
    // counts as missing.
    for (const auto& c : std::vector<Case>{
             {" ", Fill("f1"), "Reward_Applovin_placement_2 reqSdkUnitId can not be null"},
             {"u1", nullptr, "Reward_Applovin PluginAd can not be null"},
             {"u1", Fill(""), "Reward_Applovin PluginAd.Id can not be null or empty or whitespace"},
             {"u1", Fill("  "), "Reward_Applovin PluginAd.Id can not be null or empty or whitespace"},
         }) {
        try {
            DuplicateAdProcessor::IsDuplicateAd(FilledAd(AdFormat::Reward, Platform::Applovin, c.unit, c.pluginAd));
            // ADD_FAILURE does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // Off the main thread the check refuses to run.
    std::exception_ptr error;
    // An exception that left the thread's function would end the whole process, so it is caught
    // there and carried out by pointer. The join comes before the pointer is read.
    std::thread([&] {
        try {
            DuplicateAdProcessor::IsDuplicateAd(FilledAd(AdFormat::Reward, Platform::Applovin, "u1", Fill("f9")));
        } catch (...) {
            error = std::current_exception();
        }
    }).join();
    EXPECT_TRUE(error);
}

}  // namespace
