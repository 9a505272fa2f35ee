#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "mediation/bridge/protocol/IDeviceMirror.h"

namespace Tarnwick::Plugins2::Core {

// The device and app facts the plug-in reports, copied once from its device
// mirror when first asked, and the user pseudo id: the Firebase
// installation id, kept in the mediation's preferences. Main thread.
class AppInfo {
public:
    static std::shared_ptr<Protocol::IDeviceMirror> DeviceMirror();
    // The application's version text, from the engine.
    static std::string GetAppVersionName();
    static std::string GetDeviceVersionName();
    static int GetDeviceVersionCode();
    static int GetAppVersionCode();
    static std::string GetDeviceBrand();
    static std::string GetDeviceModel();
    static std::string GetDeviceId();
    static std::string GetAdID();
    static std::int64_t GetAppFirstInstallTime();
    static std::int64_t GetAppLastUpdateTime();

    // The id as known now, which may still be empty while it is looked up;
    // while it is empty, each call asks again (one lookup at a time).
    static std::string GetUserPseudoId();

    // Forgets what was copied and the id (tests: a new run).
    static void Reset();
};

}  // namespace Tarnwick::Plugins2::Core
