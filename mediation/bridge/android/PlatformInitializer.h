#pragma once
#include "mediation/bridge/protocol/IPlatformInitializer.h"

namespace Tarnwick::Plugins2::Android {

// Starts one network's SDK through the plug-in ("Platform_Initialize").
class PlatformInitializer : public Protocol::IPlatformInitializer {
public:
    void Initialize(const Extension::PlatformInfo& platformInfo,
                    std::shared_ptr<Protocol::IInitializedCallback> callback) override;
};

}  // namespace Tarnwick::Plugins2::Android
