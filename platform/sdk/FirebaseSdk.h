#pragma once
#include "engine/tasks/Task.h"

namespace platform::sdk {

// Stands in for the Firebase client libraries' start: the dependency check
// answers "available" (0) on a later frame unless a test chose another
// status; the fix does nothing. Main thread.
class FirebaseSdk {
public:
    static engine::Task<int> CheckDependenciesAsync();
    static engine::Task<> FixDependenciesAsync();

    // The status the next checks answer (tests).
    static void SetDependencyStatus(int status);
    static int CheckCount();
    static int FixCount();
    static void Reset();
};

}  // namespace platform::sdk
