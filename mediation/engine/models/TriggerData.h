#pragma once
#include <cstdint>
#include <string>

#include "mediation/api/AdPosition.h"
#include "mediation/api/LocalExtraParams.h"

namespace Tarnwick::Core {

// One show request of the game: when and where it came, its options and the
// game's context of that moment.
class TriggerData {
public:
    TriggerData(std::string scene, Tarnwick::Api::TriggerParams triggerParams, Tarnwick::Api::LocalExtraParams extraParams,
                std::int64_t triggerTime)
        : TriggerTime(triggerTime),
          Scene(std::move(scene)),
          TriggerParams(triggerParams),
          LocalExtraParams(std::move(extraParams)) {}

    std::int64_t TriggerTime = 0;
    std::string Scene;
    Tarnwick::Api::TriggerParams TriggerParams;
    Tarnwick::Api::LocalExtraParams LocalExtraParams;
};

}  // namespace Tarnwick::Core
