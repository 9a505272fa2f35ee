#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/tasks/Task.h"

namespace Corvelle::Analysis {

// Device and app facts only Android knows, read from the maker's Android
// classes. The install times are read once and kept for the process.
// Main thread, except GetNetwork.
class AndroidPlatformService {
public:
    // Registers the network observer with Android at the first frame.
    AndroidPlatformService();
    virtual ~AndroidPlatformService() = default;

    virtual int GetVersionCode();
    // The stored client id, else Android's device id (stored unless all zero).
    virtual std::optional<std::string> GetClientId();
    virtual std::int64_t GetFirstInstallTime();
    virtual std::optional<std::string> GetNetwork();
    virtual std::int64_t GetFirstUserTouchStamp();
    virtual engine::Task<std::optional<std::string>> GetAdId();
    std::int64_t GetLastUpdateTime();

protected:
    std::int64_t FirstInstallTime = 0;
    std::int64_t LastUpdateTime = 0;

private:
    void ReadPackageTimes();
};

class PlatformApplication : public AndroidPlatformService {
public:
    static PlatformApplication& Application();
    // A fresh instance on next use (tests).
    static void Reset();
};

// The static face the rest of the game calls.
class ApplicationExtension {
public:
    static int GetAppVersionCode();
    static std::optional<std::string> GetClientId();
    // The stored advertising id unless absent, empty or all zero; else Android's.
    static engine::Task<std::optional<std::string>> GetAdIdAsync();
};

}  // namespace Corvelle::Analysis
