/*
 * Maps each start-up state to its name; a value cast from outside the enum leaves the switch and
 * gives "Unknown".
 */
#include "core/runtime/Status.h"

namespace Plinthar::GameServices {

const char* ToString(Status status) {
    switch (status) {
        case Status::Idle: return "Idle";
        case Status::Initializing: return "Initializing";
        case Status::Initialized: return "Initialized";
        case Status::InitializeFailed: return "InitializeFailed";
    }
    return "Unknown";
}

}  // namespace Plinthar::GameServices
