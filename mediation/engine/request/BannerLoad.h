#pragma once
#include <string>

#include "mediation/api/internal/RequestParameter.h"
#include "mediation/bridge/protocol/IAdClient.h"

namespace Tarnwick::Core {

// Loads `unitId` with the size and position of the banner request; a
// request without them is refused, as no size can be guessed.
void LoadBanner(Plugins2::Protocol::IAdClient& client, const Api::RequestParameter& reqParam, const std::string& unitId);

}  // namespace Tarnwick::Core
