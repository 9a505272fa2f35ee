/*
 * Reads the mediation's JSON configuration into its model and checks the typed getters on top of
 * the raw fields. One shared text, kConfig, serves both the parsing test and the text form test,
 * so a change to it affects both. The other tests build model objects by hand to check the mapping
 * of styles and switches, the sort order and the copies.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mediation/engine/config/Response.h"
#include "mediation/MediationFixture.h"

using namespace Tarnwick::Core;
using Tarnwick::Api::AdFormat;

namespace {

class ConfigModelTest : public qmtest::MediationTest {};

// The gaps are deliberate: an unknown field, no do-not-sell region, a second unit without app id
// or extra data, and a value that is not a number. The tests below expect each of them to be
// tolerated.
constexpr const char* kConfig = R"({
  "status": "ok", "errno": 0, "unknown": [1, 2],
  "data": {
    "app_id": "a-1~i-2",
    "ip_country": "DE",
    "controller": [
      {"app_placement_id": "27749", "ad_style": "3", "concurrent": 1024, "timeout": 30000, "conf_id": "c9",
       "ad": [
         {"platform_id": 50002, "placement_app_id": "app", "placement_id": "u1", "extra_data": {"ecpm": 1.5}},
         {"platform_id": 50001, "placement_id": "u2"}
       ]}
    ],
    "config_global": {
      "cs_id_value": [{"id": "u1", "value": "2.5"}, {"id": "u2", "value": "abc"}],
      "applovin_2_aps_mapping": [{"unit_id": "m1", "aps_unit_id": "a1"}],
      "adx_switch": "on",
      "tradplus": {"app_id": "tp", "ad_units": [{"ad_style": "1", "ids": ["t1"]}]},
      "max_adx_mock_info": [{"id": "x", "value": 0.5, "retry_times": 2, "bidding_fail": true}]
    }
  }
})";

TEST_F(ConfigModelTest, TheConfigurationIsReadByFieldName) {
    auto response = Response::Parse(kConfig);
    ASSERT_TRUE(response && response->data);
    EXPECT_EQ(response->status, "ok");
    const auto& data = *response->data;
    EXPECT_EQ(data.AppId(), "a-1~i-2");
    EXPECT_EQ(data.IpCountry(), "DE");
    EXPECT_EQ(data.DoNotSellRegion(), -1);  // absent
    ASSERT_EQ(data.Controllers().size(), 1u);
    const auto& controller = data.Controllers()[0];
    EXPECT_EQ(controller.PlacementId(), "27749");
    EXPECT_EQ(controller.AdFormat(), AdFormat::Reward);
    // The number 1024 in the text becomes a named mode.
    EXPECT_EQ(controller.Concurrent(), ConcurrentMode::BiddingNonBidding);
    ASSERT_EQ(controller.Count(), 2);
    EXPECT_EQ(controller.Mediums()[1].Platform(), Tarnwick::Api::Platform::Facebook);
    EXPECT_EQ(controller.Mediums()[1].SdkAppID(), "");
    // The second unit has no extra_data at all, and its value is then 0 rather than an error.
    EXPECT_EQ(controller.Mediums()[1].ExtraData().ecpm, 0.0f);
    const auto& global = data.GlobalConfig();
    EXPECT_EQ(global.CsIdValues()[0].Value(), 2.5);
    // "abc" cannot be read as a number and gives -1, while "2.5" above gives 2.5.
    EXPECT_EQ(global.CsIdValues()[1].Value(), -1);
    EXPECT_EQ(global.ApsUnitId()[0].ApsUnitId(), "a1");
    EXPECT_EQ(global.AdxSwitch(), AdxSwitch::ON);
    EXPECT_EQ(global.TradPlusConfig().ad_units[0].AdFormat(), AdFormat::Interstitial);
    EXPECT_TRUE(global.MaxAdxMockInfos()[0].bidding_fail);

    // A JSON null is valid text without a response, so it gives an empty optional. Broken JSON and
    // a wrong type throw instead, so callers have to handle both outcomes.
    EXPECT_EQ(Response::Parse("null"), std::nullopt);
    // A failure answer still parses: data is empty, while status and error number stay readable.
    // Check data before using it.
    EXPECT_FALSE(Response::Parse(R"({"status":"fail","errno":7})")->data);
    EXPECT_EQ(Response::Parse(R"({"status":"fail","errno":7})")->errno_, 7);
    EXPECT_ANY_THROW(Response::Parse("{oops"));
    EXPECT_ANY_THROW(Response::Parse(R"({"data":{"controller":{}}})"));  // an object where a list belongs
}

TEST_F(ConfigModelTest, StylesAndSwitchesMapByTheirExactTexts) {
    for (const auto& [style, format] : std::vector<std::pair<std::string, AdFormat>>{
             {"2", AdFormat::Banner}, {"1", AdFormat::Interstitial}, {"3", AdFormat::Reward}, {"4", AdFormat::UnKnown},
             {"", AdFormat::UnKnown}}) {
        EXPECT_EQ(ToAdFormat(style), format) << style;
    }
    AdsGlobalConfig global;
    // The match is case sensitive: "on" is ON, but "ON" falls through to NONE just like an empty
    // text.
    for (const auto& [text, value] : std::vector<std::pair<std::string, AdxSwitch>>{
             {"on", AdxSwitch::ON}, {"off", AdxSwitch::OFF}, {"ON", AdxSwitch::NONE}, {"", AdxSwitch::NONE}}) {
        // The same object is reused, so the getter must work from the current text and not from an
        // earlier answer.
        global.adx_switch = text;
        EXPECT_EQ(global.AdxSwitch(), value) << text;
    }
    // The setter stores the name of the value as text, so NONE becomes "NONE" and not an empty
    // string.
    global.SetAdxSwitch(AdxSwitch::NONE);
    EXPECT_EQ(global.adx_switch, "NONE");
}

TEST_F(ConfigModelTest, UnitsSortByEcpmHighestFirstAndCopyAsAdx) {
    auto unit = [](const char* id, float ecpm) {
        PlatformMedium m;
        m.placement_id = id;
        m.extra_data.ecpm = ecpm;
        return m;
    };
    std::vector<PlatformMedium> units{unit("a", 1), unit("b", 3), unit("c", 2), unit("d", 3)};
    // CompareTo is negative when the left unit is worth more. The values 1, 3, 2, 3 give b, d, c,
    // a, and the stable sort keeps b before d on their equal 3.
    std::stable_sort(units.begin(), units.end(),
                     [](const PlatformMedium& x, const PlatformMedium& y) { return x.CompareTo(y) < 0; });
    std::string order;
    for (const auto& m : units) order += m.placement_id;
    EXPECT_EQ(order, "bdca");

    auto admob = unit("u", 1.5f);
    admob.SetPlatform(Tarnwick::Api::Platform::Admob);
    // A value other than the default, so the check below proves that the copy starts again at 0
    // instead of taking over the 4.
    admob.Index = 4;
    admob.extra_data.monitorSuccess = true;
    auto adx = admob.Clone2Adx();
    EXPECT_EQ(adx.Platform(), Tarnwick::Api::Platform::Adx);
    EXPECT_EQ(adx.Index, 0);
    EXPECT_TRUE(adx.extra_data.monitorSuccess);  // the monitor mode is off

    MediationController controller;
    controller.app_placement_id = "27748";
    // The result is a new controller with the given units and the other's placement id.
    auto copy = controller.OverrideMediums({adx});
    EXPECT_EQ(copy.PlacementId(), "27748");
    EXPECT_EQ(copy.Count(), 1);
}

TEST_F(ConfigModelTest, TextFormsNameTheirFields) {
    // The optional is dereferenced without a check, so kConfig has to stay valid JSON with a
    // response in it.
    auto response = *Response::Parse(kConfig);
    const auto& controller = response.data->Controllers()[0];
    EXPECT_EQ(controller.Mediums()[0].ToString(),
              "platform_id: 50002, placement_app_id: app, placement_id: u1, extra_data: ecpm: 1.5");
    // Missing fields still appear: the second unit shows an empty placement_app_id and an ecpm of
    // 0.
    EXPECT_EQ(controller.ToString(),
              "timeout: 30000, PlacementId: 27749, Mediums: [{platform_id: 50002, placement_app_id: app, placement_id: "
              "u1, extra_data: ecpm: 1.5}, {platform_id: 50001, placement_app_id: , placement_id: u2, extra_data: "
              "ecpm: 0}], Concurrent: BiddingNonBidding, ConfId: c9, AdFormat: Reward");
    MediationController unknown;
    // 1131 matches no named mode, so the text form falls back to the number.
    unknown.concurrent = 1031 + 100;
    EXPECT_NE(unknown.ToString().find("Concurrent: 1131"), std::string::npos);
}

}  // namespace
