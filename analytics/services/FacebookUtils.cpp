/*
 * Starts the Facebook SDK once and gives every caller of InitializeAsync the same answer. The
 * constructor arms a first-frame handler, and starts wait for it. The first start to get past that
 * wait creates facebookInitSource_ and calls Init; later ones only await the source. Both the
 * SDK's callback and the timed poll report through InitCallback.
 */
#include "analytics/services/FacebookUtils.h"

#include <memory>

#include "core/threading/FrameContext.h"
#include "core/threading/MainThreadContext.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "platform/sdk/FacebookSdk.h"

namespace Corvelle::Analysis {
namespace {

std::unique_ptr<FacebookUtils>& Slot() {
    static std::unique_ptr<FacebookUtils> instance;
    return instance;
}

}  // namespace

using Plinthar::GameServices::FrameContext;
using Plinthar::GameServices::InitResult;

FacebookUtils& FacebookUtils::Instance() {
    auto& slot = Slot();
    if (!slot) slot.reset(new FacebookUtils());
    return *slot;
}

void FacebookUtils::Reset() {
    auto& slot = Slot();
    // The poll handler captures this, so it has to go before the instance does.
    if (slot && slot->pollHandle_ != 0) FrameContext::Instance().RemoveUpdateHandler(slot->pollHandle_);
    slot.reset();
}

FacebookUtils::FacebookUtils() {
    // The handler needs its own handle to unregister, but that is known only once
    // AddFirstFrameHandler returns, so both sides share it through a pointer. It captures no this
    // and so does not touch the instance.
    auto handle = std::make_shared<engine::EventHandle>(0);
    auto environment = environmentTask_;
    *handle = FrameContext::Instance().AddFirstFrameHandler([handle, environment]() mutable {
        FrameContext::Instance().RemoveFirstFrameHandler(*handle);
        environment.TrySetResult(true);
    });
}

engine::Task<InitResult> FacebookUtils::InitializeAsync() {
    co_await Plinthar::GameServices::MainThreadContext::WaitForMainThread();
    co_await environmentTask_.GetTask();
    if (!facebookInitSource_) {
        facebookInitSource_.emplace();
        if (platform::sdk::FacebookSdk::IsInitialized()) {
            platform::sdk::FacebookSdk::ActivateApp();
            facebookInitSource_->TrySetResult(InitResult::Success);
        } else {
            platform::sdk::FacebookSdk::Init([this] { InitCallback(); }, &FacebookUtils::OnHideGame);
            // Init may call back before it returns; the source is then complete and no poll is
            // added.
            if (pollHandle_ == 0 && !facebookInitSource_->IsCompleted()) {
                pollHandle_ = FrameContext::Instance().AddUpdateHandler([this] { CheckFacebookStatusSeconds(); });
            }
        }
    }
    auto source = *facebookInitSource_;
    co_return co_await source.GetTask();
}

void FacebookUtils::InitCallback() {
    if (!facebookInitSource_) return;
    try {
        if (platform::sdk::FacebookSdk::IsInitialized()) {
            platform::sdk::FacebookSdk::ActivateApp();
            facebookInitSource_->TrySetResult(InitResult::Success);
        } else {
            facebookInitSource_->TrySetResult(InitResult::Failure);
        }
    } catch (const std::exception& e) {
        engine::Debug::LogError(e.what());
        // An exception also completes the source, so awaiting callers still get an answer.
        facebookInitSource_->TrySetResult(InitResult::Failure);
    }
}

void FacebookUtils::CheckFacebookStatusSeconds() {
    // Unscaled time, because OnHideGame sets the time scale to 0. After a check at 12.4 the next
    // one passes at 13.4 or later.
    const double now = engine::Time::UnscaledTime();
    if (now - lastCheckTime_ < 1.0) return;
    lastCheckTime_ = now;
    if (!platform::sdk::FacebookSdk::IsInitialized()) return;
    InitCallback();
    FrameContext::Instance().RemoveUpdateHandler(pollHandle_);
    // Zero means no poll is registered, which Reset and InitializeAsync test for.
    pollHandle_ = 0;
}

void FacebookUtils::OnHideGame(bool isGameShown) { engine::Time::SetTimeScale(isGameShown ? 1.0 : 0.0); }

}  // namespace Corvelle::Analysis
