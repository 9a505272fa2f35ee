#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Record.h"

namespace Corvelle::Analysis {

// First-open, install, version and activity facts of the player, kept in
// the JSON archive "analysis_user_profile" (the field names are its keys).
struct UserProfile {
    static constexpr const char* KeyUser = "keyUser";

    std::int32_t activeDays = -1;
    std::int64_t lastActiveDays = -1;
    std::int64_t firstOpenTime = 0;
    std::optional<std::string> firstInstallVersion;
    std::int32_t firstInstallVersionCode = -1;
    std::int32_t lastInstallVersionCode = -1;
    std::optional<std::string> lastInstallVersionName;
    std::int64_t firstInstallTime = 0;
    std::optional<std::string> currentVersion = std::string("Unknown");
    std::int32_t currentVersionCode = 0;
    std::int64_t firebaseUserFirstTouchTimestamp = 0;
    bool reportedAdvertising = false;
    QM_FIELDS(UserProfile, activeDays, lastActiveDays, firstOpenTime, firstInstallVersion, firstInstallVersionCode,
              lastInstallVersionCode, lastInstallVersionName, firstInstallTime, currentVersion, currentVersionCode,
              firebaseUserFirstTouchTimestamp, reportedAdvertising)

    // A new profile: opened now (Unix milliseconds) by the running version.
    static UserProfile GetDefault(std::int64_t nowMilliseconds);

    // True while the app runs the version (name and code) it was first
    // installed with. Another code under the same name marks the player as
    // known ("keyUser" = 1, stored) for good.
    bool IsNewUser() const;

    std::string ToString() const;
};

}  // namespace Corvelle::Analysis
