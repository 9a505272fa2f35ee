#pragma once
#include "core/runtime/Status.h"
#include "engine/tasks/Task.h"

namespace Corvelle::Core {

// The one shared start of the Firebase client libraries: after the first
// frame, their dependency check decides the result for the whole run.
// Main thread.
class FirebaseUtil {
public:
    static FirebaseUtil& Instance();

    // Starts the check on the first call; every call gives the same task.
    engine::Task<Plinthar::GameServices::InitResult> Initialize();
    bool IsInitialized() const { return isInitialized_; }
    const engine::TaskCompletionSource<bool>& EnvironmentTask() const { return environmentTask_; }
    const engine::TaskCompletionSource<Plinthar::GameServices::InitResult>& FirebaseInitTaskCompletionSource() const {
        return initTask_;
    }

    // A fresh instance (tests).
    static void Reset();

private:
    FirebaseUtil();
    engine::Task<> Start();

    engine::TaskCompletionSource<Plinthar::GameServices::InitResult> initTask_;
    engine::TaskCompletionSource<bool> environmentTask_;
    bool isInitialized_ = false;
};

}  // namespace Corvelle::Core
