/*
 * Gives each listed MediationError its name, which the error records in SimpleErrorClient.h use as
 * their message.
 */
#include "mediation/engine/results/MediationError.h"

namespace Tarnwick::Core {

std::string ToString(MediationError error) {
    // There is no default branch, so a compiler that warns about unhandled enumerators can point
    // out a new one that has no name here.
    switch (error) {
        case MediationError::NotInitMediation: return "NotInitMediation";
        case MediationError::NoMatchedController: return "NoMatchedController";
        case MediationError::ByAllPlatformFailed: return "ByAllPlatformFailed";
        case MediationError::ByStopLoadInvalidated: return "ByStopLoadInvalidated";
        case MediationError::ByEmptyGroup: return "ByEmptyGroup";
        case MediationError::ByEmptyAdConfig: return "ByEmptyAdConfig";
        case MediationError::ByNoCacheWhenTrigger: return "ByNoCacheWhenTrigger";
        case MediationError::ByCancelRequested: return "ByCancelRequested";
        case MediationError::ByTimeout: return "ByTimeout";
        case MediationError::ByPlatformLoadFailed: return "ByPlatformLoadFailed";
        case MediationError::ByCancelWithUser: return "ByCancelWithUser";
        case MediationError::MayBeTriggeredFromBackground: return "MayBeTriggeredFromBackground";
        case MediationError::BySdkNotInitializedBecauseOfUmp: return "BySdkNotInitializedBecauseOfUmp";
        case MediationError::BySdkNotInitializeComplete: return "BySdkNotInitializeComplete";
        case MediationError::DelayOrMissingCloseCallback: return "DelayOrMissingCloseCallback";
    }
    // Reached by a value that matches no case, such as one cast from an integer. The number itself
    // becomes the text, so a message built from it still tells which code it was.
    return std::to_string(static_cast<int>(error));
}

}  // namespace Tarnwick::Core
