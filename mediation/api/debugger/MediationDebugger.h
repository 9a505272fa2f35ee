#pragma once

namespace Tarnwick::Core::Debugger {

// The test-time switches that the native debugging tool drives.
class MediationDebugger {
public:
    // Shows the mediation log even outside debug mode. Safe from any thread:
    // the plug-in's commands set it from theirs.
    static bool ForceShowLog();
    static void SetForceShowLog(bool force);

    // Every switch off (a new run).
    static void Reset();
};

}  // namespace Tarnwick::Core::Debugger
