/*
 * Answers test id requests for AdMob: the app id comes from a replaceable process-wide setting,
 * the unit ids from fixed constants chosen by format. The setting is touched only under its mutex,
 * so threads can read and replace it at the same time.
 */
#include "mediation/bridge/platforms/GooglePlatformClient.h"

#include <mutex>
#include <stdexcept>

#include "engine/core/AppInfo.h"
#include "mediation/engine/utils/Utils2.h"

namespace Tarnwick::Extension {
namespace {

struct Kept {
    std::mutex mutex;
    GooglePlatformClient::TestAppIds ids;
};

Kept& K() {
    static Kept kept;
    return kept;
}

}  // namespace

// Hands out a copy made under the lock, so a later SetSettings does not change what the caller
// holds.
GooglePlatformClient::TestAppIds GooglePlatformClient::Settings() {
    std::lock_guard lock(K().mutex);
    return K().ids;
}

void GooglePlatformClient::SetSettings(TestAppIds ids) {
    std::lock_guard lock(K().mutex);
    K().ids = std::move(ids);
}

std::optional<std::string> GooglePlatformClient::GetTestAppId() {
    if (Core::Utils2::IsRunningOnAndroid()) return Settings().Android;
    if (engine::AppInfo::Platform() == engine::RuntimePlatform::IOS) return Settings().IOS;
    throw std::out_of_range("platform");
}

// The caller's unit id is ignored: requests of one format share one test unit.
std::string GooglePlatformClient::GetTestUnitId(Tarnwick::Api::AdFormat adFormat, const std::string&) {
    switch (adFormat) {
        case Tarnwick::Api::AdFormat::Banner: return TestUnitBannerID;
        case Tarnwick::Api::AdFormat::Interstitial: return TestUnitInterstitialID;
        case Tarnwick::Api::AdFormat::Reward: return TestUnitRewardID;
        default: break;
    }
    throw std::out_of_range("adFormat");
}

}  // namespace Tarnwick::Extension
