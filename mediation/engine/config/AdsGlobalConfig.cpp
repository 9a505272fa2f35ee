/*
 * Turns the text fields of the global configuration into numbers, formats and switch values.
 * Results are worked out on each call and not stored, so a changed field shows in the next call.
 */
#include "mediation/engine/config/AdsGlobalConfig.h"

#include "engine/core/Number.h"
#include "mediation/engine/config/MediationController.h"

namespace Tarnwick::Core {

std::string ToString(AdxSwitch value) {
    switch (value) {
        case AdxSwitch::ON: return "ON";
        case AdxSwitch::OFF: return "OFF";
        case AdxSwitch::NONE: return "NONE";
    }
    return std::to_string(static_cast<int>(value));
}

double CsIdValue::Value() const {
    double result = 0;
    // "1.5" gives 1.5 and "abc" gives -1, so text that does not parse stays distinct from a floor
    // of 0.
    return engine::TryParseDouble(value, result) ? result : -1;
}

std::map<std::string, double> AdsGlobalConfig::CsIdValueMap() const {
    std::map<std::string, double> floors;
    // Emplace leaves an existing key alone: "a" with 2 and then "a" with 5 yields 2.
    for (const auto& entry : cs_id_value) floors.emplace(entry.id, entry.Value());
    return floors;
}

Tarnwick::Api::AdFormat TpAdUnit::AdFormat() const { return ToAdFormat(ad_style); }

Core::AdxSwitch AdsGlobalConfig::AdxSwitch() const {
    if (adx_switch == "on") return Core::AdxSwitch::ON;
    if (adx_switch == "off") return Core::AdxSwitch::OFF;
    return Core::AdxSwitch::NONE;
}

}  // namespace Tarnwick::Core
