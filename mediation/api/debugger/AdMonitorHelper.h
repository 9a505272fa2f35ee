#pragma once
#include "mediation/api/debugger/AdMonitorMode.h"

namespace Tarnwick::Core::Debugger {

// The monitor mode, read once from the stored preferences (only a test
// package on Android keeps one). Safe from any thread: the plug-in's
// commands switch it from theirs.
class AdMonitorHelper {
public:
    static Debugger::AdMonitorMode AdMonitorMode();
    // Kept in memory at once, and in the preferences where they keep it
    // (written on the main thread).
    static void SetAdMonitorMode(Debugger::AdMonitorMode mode);
    // False outside test mode; on Android, whether a mode is set. Main thread.
    static bool IsMonitorAdOn();
    // In test mode on Android, whether the mode is PrefabAd; elsewhere
    // whether the app runs in the editor (never here). Main thread.
    static bool UsePrefabAd();
    // Forgets the mode read (a new run).
    static void Reset();
};

}  // namespace Tarnwick::Core::Debugger
