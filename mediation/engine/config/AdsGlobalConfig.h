#pragma once
#include <map>
#include <string>
#include <vector>

#include "analytics/events/MediationAdEvents.h"
#include "engine/core/Record.h"

namespace Tarnwick::Core {

// The exchange switch of the global configuration.
enum class AdxSwitch { ON = 0, OFF = 1, NONE = 2 };
std::string ToString(AdxSwitch value);

// A cascade floor: a unit id and its floor value as text.
struct CsIdValue {
    std::string id;
    std::string value;
    QM_FIELDS(CsIdValue, id, value)
    // The floor as a number; -1 when the text is not one.
    double Value() const;
    bool operator==(const CsIdValue&) const = default;
};

// An AppLovin unit and the Amazon unit that bids for it.
struct ApsUnitIdForApplovin {
    std::string unit_id;
    std::string aps_unit_id;
    QM_FIELDS(ApsUnitIdForApplovin, unit_id, aps_unit_id)
    const std::string& PlacementId() const { return unit_id; }
    const std::string& ApsUnitId() const { return aps_unit_id; }
    bool operator==(const ApsUnitIdForApplovin&) const = default;
};

struct TpAdUnit {
    std::string ad_style;
    std::vector<std::string> ids;
    QM_FIELDS(TpAdUnit, ad_style, ids)
    Tarnwick::Api::AdFormat AdFormat() const;
    const std::vector<std::string>& Ids() const { return ids; }
    bool operator==(const TpAdUnit&) const = default;
};

struct TradPlus {
    std::string app_id;
    std::vector<TpAdUnit> ad_units;
    QM_FIELDS(TradPlus, app_id, ad_units)
    const std::string& AppId() const { return app_id; }
    bool operator==(const TradPlus&) const = default;
};

struct MaxAdxMockInfo {
    std::string id;
    double value = 0;
    int retry_times = 0;
    bool bidding_fail = false;
    QM_FIELDS(MaxAdxMockInfo, id, value, retry_times, bidding_fail)
    bool operator==(const MaxAdxMockInfo&) const = default;
};

// The settings for the whole app.
struct AdsGlobalConfig {
    std::vector<CsIdValue> cs_id_value;
    std::vector<ApsUnitIdForApplovin> applovin_2_aps_mapping;
    std::string adx_switch;
    TradPlus tradplus;
    std::vector<MaxAdxMockInfo> max_adx_mock_info;

    QM_FIELDS(AdsGlobalConfig, cs_id_value, applovin_2_aps_mapping, adx_switch, tradplus, max_adx_mock_info)

    const std::vector<CsIdValue>& CsIdValues() const { return cs_id_value; }
    // The cascade floors by unit id. A repeated id keeps its first entry, so
    // a later line of a hand-edited table cannot move a floor unnoticed.
    std::map<std::string, double> CsIdValueMap() const;
    const std::vector<ApsUnitIdForApplovin>& ApsUnitId() const { return applovin_2_aps_mapping; }
    // "on" ON, "off" OFF, anything else NONE; setting writes the name.
    Core::AdxSwitch AdxSwitch() const;
    void SetAdxSwitch(Core::AdxSwitch value) { adx_switch = ToString(value); }
    const TradPlus& TradPlusConfig() const { return tradplus; }
    const std::vector<MaxAdxMockInfo>& MaxAdxMockInfos() const { return max_adx_mock_info; }

    bool operator==(const AdsGlobalConfig&) const = default;
};

}  // namespace Tarnwick::Core
