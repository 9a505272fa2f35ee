/*
 * Keeps the ad monitor mode in an atomic in front of the stored preferences and decides from it
 * whether monitoring is on.
 */
#include "mediation/api/debugger/AdMonitorHelper.h"

#include <atomic>

#include "mediation/engine/core/Mediation.h"
#include "mediation/engine/prefs/AdPrefs.h"
#include "mediation/engine/utils/Utils2.h"

namespace Tarnwick::Core::Debugger {
namespace {

// -1: not read yet. Atomic: the plug-in's commands switch it from their thread.
std::atomic<int> gMode{-1};

}  // namespace

Debugger::AdMonitorMode AdMonitorHelper::AdMonitorMode() {
    int mode = gMode.load();
    // None is 0, so a stored None counts as read and only -1 leads to the preferences.
    if (mode < 0) {
        mode = static_cast<int>(AdPrefs::GetAdMonitorMode());
        gMode.store(mode);
    }
    return static_cast<Debugger::AdMonitorMode>(mode);
}

void AdMonitorHelper::SetAdMonitorMode(Debugger::AdMonitorMode mode) {
    gMode.store(static_cast<int>(mode));
    AdPrefs::SetAdMonitorMode(mode);
}

bool AdMonitorHelper::IsMonitorAdOn() {
    if (!Mediation::Instance().TestMode()) return false;
    // Off Android the monitor mode plays no part in the answer.
    if (!Utils2::IsRunningOnAndroid()) return Mediation::IsEditorAndDevMode();
    auto mode = AdMonitorMode();
    return mode == Debugger::AdMonitorMode::PrefabAd || mode == Debugger::AdMonitorMode::NormalAd;
}

// The stored preference stays; the next AdMonitorMode call reads it again.
void AdMonitorHelper::Reset() { gMode.store(-1); }

}  // namespace Tarnwick::Core::Debugger
