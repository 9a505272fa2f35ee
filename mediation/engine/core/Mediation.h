#pragma once
#include <atomic>
#include <string>

namespace Tarnwick::Core {

// The mediation's core facade: one instance, made on first use, that the
// public face and the engine ask for the mediation's state and settings.
// Main thread, except the switches read while logging.
class Mediation {
public:
    static constexpr const char* VersionName = "7.9.2";
    static constexpr int VersionCode = 2235;
    // The resource name of the mediation settings.
    static constexpr const char* ConfigFileName = "vesmer_mediation_config";

    // Fixed at first use (and again at the first use after Reset).
    static const std::string& PersistentDataPath();
    // The last good server configuration.
    static const std::string& CacheFilePath();
    static const std::string& PhoneMonitorConfigFilePath();

    static Mediation& Instance();
    // The instance when it has been made, else null; never makes it.
    static Mediation* Current();

    // A debug package (see AppRuntime) or the test runner's package.
    static bool IsTestPackage();

    bool TestMode() const { return _testMode; }
    bool DebugMode() const { return _debugMode.load(); }
    void SetDebugMode(bool debug) { _debugMode.store(debug); }
    const std::string& AppId() const { return _appId; }
    void SetAppId(std::string appId) { _appId = std::move(appId); }
    const std::string& CountryCode() const { return _countryCode; }
    void SetCountryCode(std::string countryCode) { _countryCode = std::move(countryCode); }
    // Whether this is the first start with the mediation, as read when the
    // instance was made.
    bool FirstOpen() const { return _firstOpen; }

    // The mediation log is shown (debug mode, or forced).
    static bool IsShowLog();
    // There is no editor and no publishing tool in this build.
    static bool IsEditorAndDevMode() { return false; }
    static bool IsDevMode() { return false; }
    static bool IsPublishingMode() { return false; }

    // "lib_tpx_group" with "B" (tpx on) or "A" (off) once AppLovin has
    // started; nothing while this run has no stored tpx value.
    static void SendTpxStrategy();

    // Drops the instance and the paths (tests: a new run).
    static void Reset();

private:
    Mediation();

    bool _testMode = false;
    std::atomic<bool> _debugMode{false};
    bool _firstOpen = true;
    std::string _appId;
    std::string _countryCode;
};

}  // namespace Tarnwick::Core
