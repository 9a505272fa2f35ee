#pragma once
#include <cstdint>
#include <string>

namespace Tarnwick::Plugins2::Protocol {

// The device facts the plug-in reports. Texts may be empty when unknown.
class IDeviceMirror {
public:
    virtual ~IDeviceMirror() = default;
    virtual std::string GetDeviceBrand() const = 0;
    virtual std::string GetDeviceModel() const = 0;
    virtual std::string GetDeviceVName() const = 0;  // the system's version name
    virtual int GetDeviceVCode() const = 0;          // the system's version code
    virtual int GetAppVCode() const = 0;
    // Identifiers: hand them to the mediation log's mask when read.
    virtual std::string GetDeviceID() const = 0;
    virtual std::string GetAdID() const = 0;  // the advertising id
    virtual std::int64_t GetAppFirstInstallTime() const = 0;
    virtual std::int64_t GetAppLastUpdateTime() const = 0;
};

}  // namespace Tarnwick::Plugins2::Protocol
