#pragma once
#include <string>

#include "mediation/bridge/protocol/Target.h"

namespace Tarnwick::Core {

// An app id for one target.
struct TargetAppId {
    Plugins2::Protocol::Target Target = Plugins2::Protocol::Target::Android;
    std::string AppId;

    bool operator==(const TargetAppId&) const = default;
};

}  // namespace Tarnwick::Core
