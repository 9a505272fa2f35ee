/*
 * Parses the notice's JSON object into a map of optional texts, which the named getters look up
 * and from which the public revenue record is filled.
 */
#include "mediation/api/ads/ExtraParams.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "mediation/api/VesmerMediation.h"
#include "mediation/engine/utils/NetworkMapping.h"

namespace Tarnwick::Core {

ExtraParams::ExtraParams(const std::string& jsonExtraParams) {
    // The false turns parse exceptions off: malformed text comes back as a discarded value and is
    // refused together with arrays and bare values.
    const auto json = nlohmann::json::parse(jsonExtraParams, nullptr, false);
    if (json.is_discarded() || !json.is_object()) throw std::invalid_argument("extra parameters are not a JSON object");
    for (const auto& [key, value] : json.items()) {
        if (value.is_null()) {
            _dictionary[key] = std::nullopt;
        } else {
            // A string loses its quotes and anything else keeps its JSON text, so "7" and 7 both
            // become 7.
            _dictionary[key] = value.is_string() ? value.get<std::string>() : value.dump();
        }
    }
}

std::optional<std::string> ExtraParams::Value(const std::string& key) const {
    const auto it = _dictionary.find(key);
    return it == _dictionary.end() ? std::nullopt : it->second;
}

int ExtraParams::NetworkId(Tarnwick::Api::Platform mediationPlatform) const {
    // A missing id or name reaches the mapping as empty text.
    return NetworkMapping::TransformNetworkId(mediationPlatform, NetworkId().value_or(""), NetworkName().value_or(""));
}

Tarnwick::Api::PaidExtraParams ExtraParams::ToPaidExtraParams(Tarnwick::Api::Platform platform) const {
    Tarnwick::Api::PaidExtraParams params;
    params.PlacementName = PlacementName().value_or("");
    params.NetworkId = std::to_string(NetworkId(platform));
    params.NetworkName = NetworkName().value_or("");
    params.NetworkPlacement = NetworkPlacement().value_or("");
    return params;
}

}  // namespace Tarnwick::Core
