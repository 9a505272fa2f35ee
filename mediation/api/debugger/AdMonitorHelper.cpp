#include "mediation/api/debugger/AdMonitorHelper.h"

#include <atomic>

#include "core/threading/MainThreadContext.h"
#include "mediation/engine/core/Mediation.h"
#include "mediation/engine/prefs/AdPrefs.h"
#include "mediation/engine/utils/Utils2.h"

namespace Tarnwick::Core::Debugger {
namespace {

// -1: not read yet.
std::atomic<int> gMode{-1};

}  // namespace

Debugger::AdMonitorMode AdMonitorHelper::AdMonitorMode() {
    int mode = gMode.load();
    if (mode < 0) {
        mode = static_cast<int>(AdPrefs::GetAdMonitorMode());
        int unread = -1;
        // A mode switched meanwhile from another thread wins over the one read.
        if (!gMode.compare_exchange_strong(unread, mode)) mode = unread;
    }
    return static_cast<Debugger::AdMonitorMode>(mode);
}

void AdMonitorHelper::SetAdMonitorMode(Debugger::AdMonitorMode mode) {
    gMode.store(static_cast<int>(mode));
    // The preferences (and the mediation instance they consult) are the
    // main thread's.
    Plinthar::GameServices::MainThreadContext::Post([mode] { AdPrefs::SetAdMonitorMode(mode); });
}

bool AdMonitorHelper::IsMonitorAdOn() {
    if (!Mediation::Instance().TestMode()) return false;
    if (!Utils2::IsRunningOnAndroid()) return Mediation::IsEditorAndDevMode();
    auto mode = AdMonitorMode();
    return mode == Debugger::AdMonitorMode::PrefabAd || mode == Debugger::AdMonitorMode::NormalAd;
}

bool AdMonitorHelper::UsePrefabAd() {
    if (Mediation::Instance().TestMode() && Utils2::IsRunningOnAndroid()) {
        return AdMonitorMode() == Debugger::AdMonitorMode::PrefabAd;
    }
    return Utils2::IsEditor();
}

void AdMonitorHelper::Reset() { gMode.store(-1); }

}  // namespace Tarnwick::Core::Debugger
