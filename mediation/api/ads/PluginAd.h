#pragma once
#include <optional>
#include <stdexcept>
#include <string>

#include "mediation/api/ads/IPluginAd.h"

namespace Tarnwick::Core {

// The plug-in's text for a fill could not be read as a plugin ad: not JSON,
// not an object, or a field of the wrong kind.
class UnreadablePluginAdError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// A fill that reports nothing but itself.
class PluginAd : public IPluginAd {
public:
    std::optional<std::string> Id() const override { return std::nullopt; }
};

// What networks without revenue reports fill with: one shared, empty record.
class EmptyPluginAd final : public PluginAd {
public:
    static const std::shared_ptr<const EmptyPluginAd>& Instance();
    std::optional<std::string> ToJson() const { return std::nullopt; }
};

}  // namespace Tarnwick::Core
