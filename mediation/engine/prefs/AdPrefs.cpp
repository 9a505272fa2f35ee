/*
 * Maps each persistent value of the mediation to a fixed key or key prefix and passes reads and
 * writes on to the chosen store, with a default standing for a value never written. Two values
 * take a longer way: the sample threshold is drawn once and cached in memory, and the monitor mode
 * goes to the engine's preferences under a condition. The pseudo id is registered with the log's
 * masking on both read and write.
 */
#include "mediation/engine/prefs/AdPrefs.h"

#include <limits>
#include <optional>

#include "engine/core/Format.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "mediation/engine/core/Mediation.h"
#include "mediation/engine/log/L.h"
#include "mediation/engine/prefs/PrefsManager.h"
#include "mediation/engine/utils/Utils2.h"

namespace Tarnwick::Core {
namespace {

constexpr const char* KeyFirstOpen = "first_open";
constexpr const char* KeyFirstOpenTime = "first_open_time";
constexpr const char* KeyAdConfig = "ad_config";
constexpr const char* KeySampleThreshold = "lib_zt_sample_threshold";
constexpr const char* KeyAdMonitor = "lib_m_debugger_ad_monitor";
constexpr const char* KeyTcfPurposeConsents = "IABTCF_PurposeConsents";
constexpr const char* KeyAttStatusReported = "lib_zt_att_status_reported";
constexpr const char* KeyUserPseudoId = "lib_zt_user_pseudo_id";
constexpr const char* KeyFullscreenAdKilledInfo = "lib_zt_fullscreen_ad_killed_info";

// Fetched again on each use instead of being kept, so a reset of PrefsManager takes effect at the
// next call.
IPrefs& Store() { return PrefsManager::Prefs(); }

// The threshold cached for this run; no value means it has not been read yet.
std::optional<float>& Threshold() {
    static std::optional<float> threshold;
    return threshold;
}

// Setter and getter share this test, so a mode stored earlier stays hidden while test mode is off.
bool KeepsMonitorMode() { return Mediation::Instance().TestMode() && Utils2::IsRunningOnAndroid(); }

}  // namespace

bool AdPrefs::IsFirstOpen() { return Store().GetBool(KeyFirstOpen, true); }
void AdPrefs::SetNotFirstOpen() { Store().SetBool(KeyFirstOpen, false); }
void AdPrefs::SetFirstOpenTime(std::int64_t milliseconds) { Store().SetLong(KeyFirstOpenTime, milliseconds); }
std::int64_t AdPrefs::GetFirstOpenTime() { return Store().GetLong(KeyFirstOpenTime, -1); }
void AdPrefs::SetAdConfigStatisticalSend() { Store().SetBool(KeyAdConfig, true); }
bool AdPrefs::AdConfigStatisticalHasSend() { return Store().GetBool(KeyAdConfig, false); }

// Looks in memory, then in the store, and draws only when neither has a number. If a first run
// draws 0.37, it stores and returns that; the next run reads 0.37 back and draws nothing.
float AdPrefs::GetSampleThreshold() {
    auto& threshold = Threshold();
    if (!threshold) {
        float value = Store().GetFloat(KeySampleThreshold, 0);
        // 0 is both the default and the mark for "not drawn yet", which works because a drawn
        // value is never 0.
        if (value == 0) {
            do {
                // The loop condition discards a draw of exactly 0 or 1, so only a value strictly
                // between them is stored.
                value = engine::Random::Range(std::numeric_limits<float>::denorm_min(), 1.0f);
            } while (!(value > 0 && value < 1));
            Store().SetFloat(KeySampleThreshold, value);
        }
        threshold = value;
    }
    L::D(engine::Format("AdPrefs -> {0}: {1}", KeySampleThreshold, *threshold));
    return *threshold;
}

void AdPrefs::SetAdMonitorMode(Debugger::AdMonitorMode mode) {
    if (KeepsMonitorMode()) engine::PlayerPrefs::SetInt(KeyAdMonitor, static_cast<int>(mode));
}

Debugger::AdMonitorMode AdPrefs::GetAdMonitorMode() {
    if (!KeepsMonitorMode()) return Debugger::AdMonitorMode::None;
    return static_cast<Debugger::AdMonitorMode>(engine::PlayerPrefs::GetInt(KeyAdMonitor, 0));
}

// Level and flag of one key live under separate prefixes, so updating one leaves the other alone:
// key "a" uses "cs_level_a" and "prefer_flag_a".
void AdPrefs::UpdateCsLevel(const std::string& key, int level) { Store().SetInt("cs_level_" + key, level); }
int AdPrefs::GetCsLevel(const std::string& key) { return Store().GetInt("cs_level_" + key, -1); }
void AdPrefs::UpdateCsPreferFlagWithLevel(const std::string& key, const std::string& flag) {
    Store().SetString("prefer_flag_" + key, flag);
}
std::string AdPrefs::GetCsPreferFlagWithLevel(const std::string& key) {
    return Store().GetString("prefer_flag_" + key, "");
}

// There is no setter to match, since this class only reads the key.
std::string AdPrefs::GetTcfPurposeStatus() { return Store().GetString(KeyTcfPurposeConsents, ""); }
bool AdPrefs::AttStatusReported() { return Store().GetBool(KeyAttStatusReported, false); }
void AdPrefs::SetAttStatusReported(bool reported) { Store().SetBool(KeyAttStatusReported, reported); }

std::string AdPrefs::UserPseudoId() {
    auto id = Store().GetString(KeyUserPseudoId, "");
    // Registered before the id is returned, so lines the caller logs afterwards are covered.
    L::MaskIdentifier(id);
    return id;
}

void AdPrefs::SetUserPseudoId(const std::string& id) {
    // Comes before the write, so the id is already registered if saving it logs anything.
    L::MaskIdentifier(id);
    Store().SetString(KeyUserPseudoId, id);
}

std::string AdPrefs::FullscreenAdKilledInfo() { return Store().GetString(KeyFullscreenAdKilledInfo, ""); }
void AdPrefs::SetFullscreenAdKilledInfo(const std::string& info) { Store().SetString(KeyFullscreenAdKilledInfo, info); }

// The stored number stays, so the next GetSampleThreshold reads the same one back instead of
// drawing again.
void AdPrefs::Reset() { Threshold().reset(); }

}  // namespace Tarnwick::Core
