/*
 * Decides from the running target whether a network is in use and which app key it starts with.
 */
#include "mediation/bridge/platforms/PlatformInfo.h"

#include "engine/core/AppInfo.h"
#include "mediation/api/PlatformExtension.h"
#include "mediation/engine/core/Mediation.h"
#include "mediation/engine/utils/Extensions.h"
#include "mediation/engine/utils/Utils2.h"

namespace Tarnwick::Extension {
namespace {

bool OnIOS() { return engine::AppInfo::Platform() == engine::RuntimePlatform::IOS; }

}  // namespace

bool PlatformInfo::IsRuntimeValid() const {
    if (Core::Utils2::IsRunningOnAndroid()) return !Core::Extensions::IsNullOrEmpty(androidVersionName);
    if (OnIOS()) return !Core::Extensions::IsNullOrEmpty(iosVersionName);
    return false;
}

std::string PlatformInfo::GetAppKey() const {
    if (Core::Mediation::Instance().TestMode()) {
        auto testAppId = Tarnwick::Api::PlatformExtension::GetTestAppId(Platform());
        // A missing or blank test id falls through to the configured key, so networks without one
        // keep their own in test mode.
        if (!Core::Extensions::IsNullOrEmptyOrWhiteSpace(testAppId)) return *testAppId;
    }
    // The nullopt branch makes the whole expression a temporary copy, whose life the const
    // reference extends to the end of the method.
    const auto& key = Core::Utils2::IsRunningOnAndroid() ? metaKeys.android : OnIOS() ? metaKeys.iOS : std::nullopt;
    return key.value_or("");
}

}  // namespace Tarnwick::Extension
