/*
 * Creates the shared empty record on first use and returns that same pointer afterwards.
 */
#include "mediation/api/ads/PluginAd.h"

#include <memory>

namespace Tarnwick::Core {

const std::shared_ptr<const EmptyPluginAd>& EmptyPluginAd::Instance() {
    static const auto instance = std::make_shared<const EmptyPluginAd>();
    return instance;
}

}  // namespace Tarnwick::Core
