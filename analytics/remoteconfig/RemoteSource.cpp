/*
 * Names the enum values for log lines and error messages, as string literals that the caller must
 * not free.
 */
#include "analytics/remoteconfig/RemoteSource.h"

namespace Corvelle::RemoteConfig {

const char* ToString(RemoteSource source) {
    switch (source) {
        case RemoteSource::Debug: return "Debug";
        case RemoteSource::Firebase: return "Firebase";
    }
    return "?";
}

const char* ToString(ValueSource source) {
    switch (source) {
        case ValueSource::None: return "None";
        case ValueSource::Local: return "Local";
        case ValueSource::Remote: return "Remote";
    }
    return "?";
}

// Has no "?" fallback: a value other than Success reads as "Failure".
const char* ToString(FetchResult result) { return result == FetchResult::Success ? "Success" : "Failure"; }

}  // namespace Corvelle::RemoteConfig
