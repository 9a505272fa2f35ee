#pragma once
#include "mediation/api/debugger/AdMonitorMode.h"

namespace Tarnwick::Core::Debugger {

// The monitor mode, read once from the stored preferences (only a test
// package on Android keeps one).
class AdMonitorHelper {
public:
    static Debugger::AdMonitorMode AdMonitorMode();
    // Kept in memory, and in the preferences where they keep it.
    static void SetAdMonitorMode(Debugger::AdMonitorMode mode);
    // False outside test mode; on Android, whether a mode is set.
    static bool IsMonitorAdOn();
    // Forgets the mode read (a new run).
    static void Reset();
};

}  // namespace Tarnwick::Core::Debugger
