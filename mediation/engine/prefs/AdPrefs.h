#pragma once
#include <cstdint>
#include <string>

#include "mediation/api/debugger/AdMonitorMode.h"

namespace Tarnwick::Core {

// Every stored value of the mediation by its key, in the store PrefsManager
// chose (the monitor mode in the engine's own).
class AdPrefs {
public:
    // "first_open", true until SetNotFirstOpen.
    static bool IsFirstOpen();
    static void SetNotFirstOpen();
    // "first_open_time" in ms; -1 when the app never opened with the mediation.
    static void SetFirstOpenTime(std::int64_t milliseconds);
    static std::int64_t GetFirstOpenTime();
    // "ad_config": whether the configuration statistics were ever sent.
    static void SetAdConfigStatisticalSend();
    static bool AdConfigStatisticalHasSend();

    // "lib_zt_sample_threshold": one number in (0, 1) per installation,
    // drawn once and kept; fixed in memory for the run after the first call.
    static float GetSampleThreshold();

    // "lib_m_debugger_ad_monitor": kept only by a test package on Android;
    // elsewhere a write is dropped and a read is None.
    static void SetAdMonitorMode(Debugger::AdMonitorMode mode);
    static Debugger::AdMonitorMode GetAdMonitorMode();

    // "cs_level_" + key, -1 when none.
    static void UpdateCsLevel(const std::string& key, int level);
    static int GetCsLevel(const std::string& key);
    // "prefer_flag_" + key.
    static void UpdateCsPreferFlagWithLevel(const std::string& key, const std::string& flag);
    static std::string GetCsPreferFlagWithLevel(const std::string& key);

    // "IABTCF_PurposeConsents", written by the consent SDK.
    static std::string GetTcfPurposeStatus();
    // "lib_zt_att_status_reported".
    static bool AttStatusReported();
    static void SetAttStatusReported(bool reported);
    // "lib_zt_user_pseudo_id"; an identifier, so the mediation log masks it.
    static std::string UserPseudoId();
    static void SetUserPseudoId(const std::string& id);
    // "lib_zt_fullscreen_ad_killed_info".
    static std::string FullscreenAdKilledInfo();
    static void SetFullscreenAdKilledInfo(const std::string& info);

    // Forgets the threshold kept in memory (a new run).
    static void Reset();
};

}  // namespace Tarnwick::Core
