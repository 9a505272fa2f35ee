#pragma once
#include <map>
#include <optional>
#include <string>

#include "engine/core/Record.h"
#include "engine/tasks/Task.h"
#include "mediation/api/debugger/AdMonitorMode.h"
#include "mediation/engine/config/Response.h"

namespace Tarnwick::Core::Debugger {

// The mediation's configuration as the debugging tool reads it.
struct MediationDebuggerInfo {
    struct AdConfigInfo {
        std::optional<Response> default_;  // the default configuration file
        std::optional<Response> cached;    // the last good server answer
        std::optional<Response> monitor;   // the phone monitor configuration
        std::string monitor_file_path;
        QM_FIELDS(AdConfigInfo, default_, cached, monitor, monitor_file_path)
    };

    bool log_on = false;
    std::string ads_app_id;
    int ad_monitor_mode = 0;
    int version_code = 0;
    std::string version_name;
    AdConfigInfo ad_config;
    QM_FIELDS(MediationDebuggerInfo, log_on, ads_app_id, ad_monitor_mode, version_code, version_name, ad_config)
};

// The test-time switches that the native debugging tool drives through the
// plug-in's commands, and the debug box's page. The switches and placement
// states are safe from any thread, so a command takes effect before it
// answers; the rest is main thread.
class MediationDebugger {
public:
    // Shows the mediation log even outside debug mode.
    static bool ForceShowLog();
    static void SetForceShowLog(bool force);

    static void ChangeAdMonitorMode(AdMonitorMode mode);

    // The configuration dump: log switch, app id, monitor mode, version,
    // and the default, cached and monitor configurations. Main thread.
    static std::string ReadMediationConfig();
    static MediationDebuggerInfo ReadMediationConfigInfo();
    // The phone monitor configuration, none when its file is missing or empty.
    static std::optional<Response> GetPhoneMonitorConfig();
    // The file's text, read on a worker; none when there is no file.
    static engine::Task<std::optional<std::string>> GetPhoneMonitorConfigAsync();

    // Whether loads of a placement may start (used in test mode only).
    class PlacementRequestStateControl {
    public:
        enum class State { Pause = 0, ResumeOnce = 1, ResumeForever = 2 };

        static void ChangeToPauseState(const std::string& placementId);
        static void ChangeToResumeState(const std::string& placementId, bool forever);
        static bool IsPauseState(const std::string& placementId);
        // Not paused (a placement without an entry is resumed).
        static bool IsResumeState(const std::string& placementId);
        static bool IsResumeOnceState(const std::string& placementId);
        // The placement gate: whether one load may start now. A load that
        // passes a resume-once placement puts it back to pause, in the same
        // step, so exactly one passes.
        static bool TryPass(const std::string& placementId);
        // Waits, a frame at a time, until TryPass lets the load through.
        static engine::Task<> WaitForPass(std::string placementId);
        // Every entry, for the debug page.
        static std::map<std::string, State> States();
        static void Reset();
    };

    // Every switch off and every placement resumed (a new run).
    static void Reset();
};

}  // namespace Tarnwick::Core::Debugger
