/*
 * Holds the forced-log switch in an atomic and resets it together with the monitor mode.
 */
#include "mediation/api/debugger/MediationDebugger.h"

#include <atomic>

#include "mediation/api/debugger/AdMonitorHelper.h"

namespace Tarnwick::Core::Debugger {
namespace {
std::atomic<bool> gForceShowLog{false};
}  // namespace

bool MediationDebugger::ForceShowLog() { return gForceShowLog.load(); }

void MediationDebugger::SetForceShowLog(bool force) { gForceShowLog.store(force); }

void MediationDebugger::Reset() {
    gForceShowLog.store(false);
    // The monitor mode is forgotten, not set to None: the next read takes the stored preference.
    AdMonitorHelper::Reset();
}

}  // namespace Tarnwick::Core::Debugger
