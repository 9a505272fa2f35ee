#include "core/corvelle/FirebaseUtil.h"

#include <memory>

#include "core/corvelle/CoreSetting.h"
#include "core/threading/FrameContext.h"
#include "engine/core/Debug.h"
#include "platform/sdk/FirebaseSdk.h"

namespace Corvelle::Core {
namespace {

std::unique_ptr<FirebaseUtil>& Slot() {
    static std::unique_ptr<FirebaseUtil> instance;
    return instance;
}

}  // namespace

using Plinthar::GameServices::InitResult;

FirebaseUtil& FirebaseUtil::Instance() {
    auto& slot = Slot();
    if (!slot) slot.reset(new FirebaseUtil());
    return *slot;
}

void FirebaseUtil::Reset() { Slot().reset(); }

FirebaseUtil::FirebaseUtil() {
    auto& frames = Plinthar::GameServices::FrameContext::Instance();
    auto handle = std::make_shared<engine::EventHandle>(0);
    auto environment = environmentTask_;
    *handle = frames.AddFirstFrameHandler([handle, environment]() mutable {
        Plinthar::GameServices::FrameContext::Instance().RemoveFirstFrameHandler(*handle);
        environment.TrySetResult(true);
    });
}

engine::Task<InitResult> FirebaseUtil::Initialize() {
    CoreSetting::LoadSettings();  // its dependency check is always on
    if (!isInitialized_) {
        isInitialized_ = true;
        Start().Forget();
    }
    return initTask_.GetTask();
}

engine::Task<> FirebaseUtil::Start() {
    // Copies: the sources share their task with the instance's.
    auto initTask = initTask_;
    auto environment = environmentTask_;
    try {
        co_await environment.GetTask();
        int status = co_await platform::sdk::FirebaseSdk::CheckDependenciesAsync();
        if (status == 0) {
            initTask.TrySetResult(InitResult::Success);
        } else {
            initTask.TrySetResult(InitResult::Failure);
            co_await platform::sdk::FirebaseSdk::FixDependenciesAsync();
        }
    } catch (...) {
        engine::Debug::LogException(std::current_exception());
        initTask.TrySetResult(InitResult::Failure);
    }
}

}  // namespace Corvelle::Core
