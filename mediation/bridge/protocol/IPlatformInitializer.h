/*
 * Declares the call that starts a network's SDK; it returns nothing, so the outcome can only
 * arrive through the shared callback.
 */
#pragma once
#include <memory>

#include "mediation/bridge/protocol/IInitializedCallback.h"

namespace Tarnwick::Extension {
struct PlatformInfo;
}

namespace Tarnwick::Plugins2::Protocol {

// Starts one ad network's SDK.
class IPlatformInitializer {
public:
    virtual ~IPlatformInitializer() = default;
    virtual void Initialize(const Extension::PlatformInfo& platformInfo,
                            std::shared_ptr<IInitializedCallback> callback) = 0;
};

}  // namespace Tarnwick::Plugins2::Protocol
