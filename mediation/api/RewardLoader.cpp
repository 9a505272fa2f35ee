/*
 * Shows rewarded ads in two ways: Trigger goes straight to the trigger path, while
 * TriggerWithProgress can wait for an ad and report progress. The state of a wait sits in a
 * ProgressRun shared by the starting call, the per-frame coroutine and, weakly, the cancel
 * callback. Whichever ends the wait first goes through FinishWithProgress, whose finished flag
 * turns later calls into no-ops. TransformResult reduces the outcome to a TriggerResult.
 */
#include "mediation/api/RewardLoader.h"

#include <algorithm>

#include "core/threading/MainThreadContext.h"
#include "engine/core/Time.h"
#include "engine/tasks/Waits.h"
#include "mediation/api/VesmerMediation.h"
#include "mediation/engine/core/Mediation.h"
#include "mediation/engine/log/FunctionLogUtil.h"
#include "mediation/engine/models/TriggerData.h"
#include "mediation/engine/results/SimpleErrorClient.h"

namespace Tarnwick::Api {

using Core::AdErrorPtr;
using Core::MediationAdPtr;
using Core::MediationError;

void RewardLoader::TriggerWithProgressToken::Cancel() {
    // After NotifyComplete the cancel is not passed on, so IsCancelled keeps the answer it had.
    if (!_isComplete) _cancelToken->Cancel();
}

// A reward wins over an error. Otherwise the error's dynamic type decides: a
// ShowNotRewardedErrorClient means shown without reward, and anything else, a null error included,
// is ShowFailure.
void RewardLoader::TransformResult(bool rewarded, const AdErrorPtr& error,
                                   const std::function<void(TriggerResult)>& callback) {
    if (!callback) return;
    if (rewarded) {
        callback(TriggerResult::ShowAndRewarded);
    } else if (dynamic_cast<const Core::ShowNotRewardedErrorClient*>(error.get()) != nullptr) {
        callback(TriggerResult::ShowNotRewarded);
    } else {
        callback(TriggerResult::ShowFailure);
    }
}

void RewardLoader::Trigger(const std::string& scene, std::function<void(TriggerResult)> resultCallback) {
    VesmerMediation::Instance().Record({"reward", "Trigger", scene, LocalExtraParams, false});
    TriggerInner(
        scene,
        [callback = std::move(resultCallback)](bool success, const AdErrorPtr& error) {
            TransformResult(success, error, callback);
        },
        nullptr, TriggerParams{});
}

void RewardLoader::LoadAdImpl(const std::string& scene, Core::Api::SingleLoadedHandler onSingleLoadedEvent,
                              Core::Api::SessionCallback onSessionCallback,
                              const std::map<std::string, std::any>& extraParams) {
    Core::Mediation::Instance().LoadReward(scene, PlacementId(), std::move(onSingleLoadedEvent),
                                           std::move(onSessionCallback), extraParams);
}

// One TriggerWithProgress: its token, progress and end.
struct RewardLoader::ProgressRun {
    std::shared_ptr<Core::TriggerData> triggerData;
    std::shared_ptr<TriggerWithProgressToken> token;
    std::function<void(float)> progressCallback;
    std::function<void(TriggerResult)> resultCallback;
    float timeout = 0;
    // The last value reported; FinishWithProgress reads it to see whether a closing 1 is still
    // due.
    float progress = 0;
    bool finished = false;

    void Report(float value) {
        progress = value;
        if (progressCallback) progressCallback(value);
    }
};

std::shared_ptr<RewardLoader::TriggerWithProgressToken> RewardLoader::TriggerWithProgress(
    const std::string& scene, float timeout, std::function<void(float)> progressCallback,
    std::function<void(TriggerResult)> resultCallback) {
    Plinthar::GameServices::MainThreadContext::CheckMainThread();
    VesmerMediation::Instance().Record({"reward", "TriggerWithProgress", scene, LocalExtraParams, false});
    auto run = std::make_shared<ProgressRun>();
    run->triggerData = std::make_shared<Core::TriggerData>(this, scene, TriggerParams{});
    run->token = std::make_shared<TriggerWithProgressToken>();
    run->progressCallback = std::move(progressCallback);
    run->resultCallback = std::move(resultCallback);
    run->timeout = timeout;
    // Comes before the checks below, so the caller sees 0 even if the trigger ends within this
    // call.
    run->Report(0.0f);
    const auto life = Life();
    const auto token = run->token;
    // The run holds the token and the token's callback holds the run only
    // weakly, so an abandoned wait frees both.
    std::weak_ptr<ProgressRun> weakRun = run;
    // The callback uses this, so it checks life first: a cancel after the loader is gone does
    // nothing.
    run->token->Register([this, life, weakRun] {
        auto r = weakRun.lock();
        if (!r || life.expired()) return;
        FinishWithProgress(r, nullptr, std::make_shared<Core::SimpleErrorClient>(MediationError::ByCancelWithUser));
    });

    AdErrorPtr error;
    // A refusal takes the common ending too, so the result callback runs before the token is
    // returned.
    if (!CanTriggerFullscreenAd(*run->triggerData, error)) {
        FinishWithProgress(run, nullptr, error);
        return token;
    }
    if (auto ad = TryGetAd()) {
        FinishWithProgress(run, ad, nullptr);
        return token;
    }
    // The load starts before the timeout test, so a timeout of 0 still asks for an ad although
    // this call gives up.
    StartLoad(scene, true);
    if (timeout <= 0.0f) {
        // Nothing to wait for: the look above was the only one.
        FinishWithProgress(run, nullptr, std::make_shared<Core::SimpleErrorClient>(MediationError::ByNoCacheWhenTrigger));
        return token;
    }
    WaitWithProgress(run).Forget();
    return token;
}

// Takes the run by value: the coroutine's own shared pointer keeps it alive while the wait is
// suspended.
engine::Task<> RewardLoader::WaitWithProgress(std::shared_ptr<ProgressRun> run) {
    const auto life = Life();
    const auto runToken = RunToken();
    double elapsed = 0;
    double sinceLook = 0;
    while (true) {
        co_await Endable(engine::NextFrame(runToken));
        // The loader may have been destroyed during the frame's wait, so life is tested before
        // members are used again.
        if (life.expired() || run->finished || run->token->IsCancelled()) co_return;
        const double dt = engine::Time::UnscaledDeltaTime();
        elapsed += dt;
        sinceLook += dt;
        // With a timeout of 5, 1.25 seconds give 0.25, and 5.2 seconds give 1.04, clamped to 1.
        // The caller has already ruled out a timeout of 0 or less, so the division is defined.
        run->Report(std::clamp(static_cast<float>(elapsed / run->timeout), 0.0f, 1.0f));
        // Report runs the game's callback, which may cancel the run or destroy the loader, so both
        // are checked again.
        if (life.expired() || run->finished) co_return;
        // Looks for an ad about once a second, not each frame. With frames of 0.25 seconds, the
        // fourth brings the sum to exactly 1.0, which is not enough; the look comes on the fifth,
        // at 1.25.
        if (sinceLook > 1.0) {
            sinceLook = 0;
            if (auto ad = TryGetAd()) {
                FinishWithProgress(run, ad, nullptr);
                co_return;
            }
        }
        // One last look at the deadline catches an ad that arrived since the previous one. With
        // the same frames and a timeout of 1.5, the looks fall at 1.25 and 1.5.
        if (elapsed >= run->timeout) {
            auto ad = TryGetAd();
            FinishWithProgress(run, ad,
                               ad ? nullptr : std::make_shared<Core::SimpleErrorClient>(MediationError::ByNoCacheWhenTrigger));
            co_return;
        }
    }
}

void RewardLoader::FinishWithProgress(const std::shared_ptr<ProgressRun>& run, const MediationAdPtr& ad,
                                      const AdErrorPtr& error) {
    if (run->finished) return;
    // Set before the callbacks below, so a cancel made from inside the progress callback comes
    // back here and returns at once.
    run->finished = true;
    if (run->progress < 1.0f) run->Report(1.0f);
    run->token->NotifyComplete();
    const auto triggerData = run->triggerData;
    auto log = [triggerData](bool success, const AdErrorPtr& e) {
        Core::FunctionLogUtil::LogTriggerCallback(AdFormat::Reward, triggerData->Scene(), triggerData->TriggerTime(),
                                                  success, e.get());
    };
    auto callback = run->resultCallback;
    if (ad) {
        // The result waits for the show to report back. The lambda holds the trigger data and the
        // callback, not the run.
        ShowFullScreenAdWithTriggerEvent(triggerData, ad, [log, callback](bool success, const AdErrorPtr& e) {
            log(success, e);
            TransformResult(success, e, callback);
        });
        return;
    }
    // Without an ad the trigger event carries null, and the failure is logged and delivered within
    // this call.
    CallFullScreenTriggerEvent(triggerData, nullptr);
    log(false, error);
    TransformResult(false, error, callback);
}

}  // namespace Tarnwick::Api
