/*
 * Creates the first-open profile and decides whether the player still counts as new, using both
 * the profile's fields and a PlayerPrefs flag kept outside it.
 */
#include "core/analysis/UserProfile.h"

#include "engine/core/AppInfo.h"
#include "engine/core/PlayerPrefs.h"

namespace Corvelle::Analysis {

UserProfile UserProfile::GetDefault(std::int64_t nowMilliseconds) {
    UserProfile profile;
    profile.firstOpenTime = nowMilliseconds;
    profile.firstInstallVersion = engine::AppInfo::Version();
    return profile;
}

bool UserProfile::IsNewUser() const {
    // The flag is tested first, so once it is stored no later version match can make the player
    // new again.
    if (engine::PlayerPrefs::GetInt(KeyUser, 0) == 1) return false;
    if (firstInstallVersion.value_or("") != engine::AppInfo::Version()) return false;
    if (firstInstallVersionCode == engine::AppInfo::VersionCode()) return true;
    // Reached only when the name matches but the code differs; a different name has already
    // returned false without storing the flag.
    engine::PlayerPrefs::SetInt(KeyUser, 1);
    engine::PlayerPrefs::Save();
    return false;
}

std::string UserProfile::ToString() const {
    return "activeDays: " + std::to_string(activeDays) + ", lastActiveDays: " + std::to_string(lastActiveDays) +
           ", firstOpenTime: " + std::to_string(firstOpenTime) + ", firstInstallVersion: " +
           firstInstallVersion.value_or("") + ", firstInstallVersionCode: " + std::to_string(firstInstallVersionCode) +
           ", firstInstallTime: " + std::to_string(firstInstallTime);
}

}  // namespace Corvelle::Analysis
