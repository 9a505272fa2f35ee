#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "mediation/bridge/protocol/IDeviceMirror.h"

namespace Tarnwick::Plugins2::Android {

// The device facts of the plug-in's device-information text, read once when
// the mirror is made. Missing, damaged or mistyped values stay empty or 0.
class DeviceMirror : public Protocol::IDeviceMirror {
public:
    DeviceMirror();
    // From a given text (none: the plug-in gave none).
    explicit DeviceMirror(const std::optional<std::string>& deviceInfo);

    std::string GetDeviceBrand() const override { return _deviceBrand; }
    std::string GetDeviceModel() const override { return _deviceModel; }
    std::string GetDeviceVName() const override { return _deviceVName; }
    int GetDeviceVCode() const override { return _deviceVCode; }
    int GetAppVCode() const override { return _appVCode; }
    std::string GetDeviceID() const override { return _deviceId; }
    std::string GetAdID() const override { return _adId; }
    std::int64_t GetAppFirstInstallTime() const override { return _appFirstInstallTime; }
    std::int64_t GetAppLastUpdateTime() const override { return _appLastUpdateTime; }

private:
    std::string _deviceBrand;
    std::string _deviceModel;
    std::string _deviceVName;
    int _deviceVCode = 0;
    std::string _deviceId;
    std::string _adId;
    int _appVCode = 0;
    std::int64_t _appFirstInstallTime = 0;
    std::int64_t _appLastUpdateTime = 0;
};

}  // namespace Tarnwick::Plugins2::Android
