#pragma once
#include <optional>

#include "core/runtime/Status.h"
#include "engine/core/Event.h"
#include "engine/tasks/Task.h"

namespace Corvelle::Analysis {

// The one start of the Facebook SDK for the process, after the first frame.
// The first answer wins: a callback that reports the SDK not initialised
// fixes Failure even when a later poll sees it initialised. Main thread.
class FacebookUtils {
public:
    static FacebookUtils& Instance();
    static engine::Task<Plinthar::GameServices::InitResult> Initialize() { return Instance().InitializeAsync(); }
    // A fresh instance (tests).
    static void Reset();

    bool EnvironmentReady() const { return environmentTask_.IsCompleted(); }

private:
    FacebookUtils();
    engine::Task<Plinthar::GameServices::InitResult> InitializeAsync();
    void InitCallback();
    void CheckFacebookStatusSeconds();
    static void OnHideGame(bool isGameShown);

    engine::TaskCompletionSource<bool> environmentTask_;
    std::optional<engine::TaskCompletionSource<Plinthar::GameServices::InitResult>> facebookInitSource_;
    double lastCheckTime_ = 0;
    engine::EventHandle pollHandle_ = 0;
};

}  // namespace Corvelle::Analysis
