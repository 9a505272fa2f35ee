#pragma once
#include <cstdint>

#include "analytics/events/MediationAdEvents.h"
#include "mediation/api/Platform.h"
#include "mediation/bridge/protocol/IAdMappingCallback.h"

namespace Tarnwick::Plugins2::Protocol {

// An ad client as its per-unit bridge sees it: the plug-in's handle of it,
// its format and network, whether it is destroyed, and the callbacks the
// bridge forwards to it. Every ad client is one.
class IBridgedAdClient : public IAdMappingCallback {
public:
    virtual std::int64_t UniqueId() const = 0;
    virtual Tarnwick::Api::AdFormat AdFormat() const = 0;
    virtual Tarnwick::Api::Platform Platform() const = 0;
    virtual bool IsDestroyed() const = 0;
};

}  // namespace Tarnwick::Plugins2::Protocol
