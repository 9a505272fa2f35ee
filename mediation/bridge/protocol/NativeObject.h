#pragma once
#include <memory>
#include <string>
#include <variant>

#include "mediation/api/ads/IPluginAd.h"
#include "mediation/engine/results/IAdErrorClient.h"

namespace Tarnwick::Plugins2::Protocol {

// An ad or an error as the native side hands it over: the plug-in's JSON
// text, or the record itself from a bridge that runs in the game.
using NativeObject = std::variant<std::monostate, std::string, Core::PluginAdPtr, Core::AdErrorPtr>;

}  // namespace Tarnwick::Plugins2::Protocol
