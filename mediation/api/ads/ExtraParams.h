#pragma once
#include <map>
#include <optional>
#include <string>

#include "mediation/api/Platform.h"

namespace Tarnwick::Api {
struct PaidExtraParams;
}

namespace Tarnwick::Core {

// What the plug-in sends with a paid notice: the placement and, for the
// mediation platform, the network that served the impression.
class ExtraParams {
public:
    // Throws std::invalid_argument for text that is not a JSON object.
    explicit ExtraParams(const std::string& jsonExtraParams);

    // The value's text (numbers as written); none for a missing key or null.
    std::optional<std::string> PlacementName() const { return Value("placement_name"); }
    std::optional<std::string> NetworkId() const { return Value("network_id"); }
    std::optional<std::string> NetworkName() const { return Value("network_name"); }
    std::optional<std::string> NetworkPlacement() const { return Value("network_placement"); }
    int NetworkId(Tarnwick::Api::Platform mediationPlatform) const;

    // The record of the public revenue report, its network id mapped for
    // `platform` ("-1" when unknown).
    Tarnwick::Api::PaidExtraParams ToPaidExtraParams(Tarnwick::Api::Platform platform) const;

    bool operator==(const ExtraParams&) const = default;

private:
    std::optional<std::string> Value(const std::string& key) const;

    std::map<std::string, std::optional<std::string>> _dictionary;
};

}  // namespace Tarnwick::Core
