/*
 * Carries interstitial and rewarded ads from load to close. Loads put ads into the cache holder of
 * the format; a trigger takes one, may wait for the game's own task, shows it and reports the
 * outcome. Process-wide state ties the loaders together: the run source that ends waiting
 * coroutines, the auto-load registry, the display flag with its event, and the list of live shows.
 * Loader coroutines capture the loader's life and the run token before their first wait, and test
 * them before they touch the loader again.
 */
#include <algorithm>
#include <memory>
#include <stdexcept>

#include "core/threading/MainThreadContext.h"
#include "engine/core/Format.h"
#include "engine/tasks/Waits.h"
#include "mediation/api/AbsAdLoader.h"
#include "mediation/api/AdCacheHolder.h"
#include "mediation/api/VesmerMediation.h"
#include "mediation/api/ZTSyncContextAwaiter.h"
#include "mediation/api/ads/AbsFullScreenAd.h"
#include "mediation/api/ads/Reward.h"
#include "mediation/api/debugger/MediationDebugger.h"
#include "mediation/api/internal/RequestParameter.h"
#include "mediation/bridge/analytics/MediationAnalyticApi.h"
#include "mediation/bridge/consent/UmpController.h"
#include "mediation/engine/core/Mediation.h"
#include "mediation/engine/core/MediationBehavior.h"
#include "mediation/engine/log/FunctionLogUtil.h"
#include "mediation/engine/models/TriggerData.h"
#include "mediation/engine/results/SimpleErrorClient.h"
#include "mediation/engine/tracking/FocusAnalysisUtils.h"
#include "mediation/engine/tracking/FullscreenAdKilledHelper.h"
#include "mediation/engine/utils/BackgroundTriggerChecker.h"
#include "mediation/engine/utils/NetworkUtils.h"

using Plinthar::GameServices::MainThreadContext;

namespace Tarnwick::Aider {

using Core::AdErrorPtr;
using Core::MediationAdPtr;
using Core::MediationError;
using Core::SimpleErrorClient;

namespace {

// At namespace scope, made before main: the game's loaders are process-wide
// singletons destroyed at exit, and must find these still there.
engine::CancellationTokenSource gRunSource;
// An entry is made by the constructor of an auto-load loader and erased by its destructor, so it
// marks a format as taken.
std::map<AdFormat, bool> gAutoLoadForFormat;
engine::Event<bool> gDisplayStateChanged;

engine::CancellationTokenSource& RunSource() { return gRunSource; }

// Clears a loader's flag when its routine ends, also by a cancel, unless the
// loader went first.
class FlagGuard {
public:
    // The flag must be a member of the object whose life is passed: that life is what tells the
    // destructor whether the reference is still valid.
    FlagGuard(std::weak_ptr<const bool> life, bool& flag) : _life(std::move(life)), _flag(flag) { _flag = true; }
    ~FlagGuard() {
        if (!_life.expired()) _flag = false;
    }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    std::weak_ptr<const bool> _life;
    bool& _flag;
};

// The check to make after a wait and before using any member: the loader may have been destroyed,
// or the run ended, while the routine was suspended.
bool Gone(const std::weak_ptr<const bool>& life, const engine::CancellationToken& run) {
    return life.expired() || run.IsCancellationRequested();
}

// One show: what it listens to, and whether it has finished.
struct ShowRun {
    // Set by whichever ending comes first: close, failure, returned focus, a throw from Show, or a
    // reset. Later endings see it and do nothing.
    bool done = false;
    // Starts true for an interstitial, so that its close counts as a success; for a rewarded ad
    // the reward event sets it.
    bool rewarded = false;
    std::shared_ptr<Core::AbsFullScreenAd> ad;
    engine::EventHandle closed = 0, failed = 0, reward = 0, focus = 0;
    engine::CancellationTokenSource focusWait;
    FullScreenLoader::ResultCallback callback;

    // The ad's handlers hold this object and this object holds the ad. Removing the handlers
    // breaks that cycle, so every ending has to pass through here or neither would be freed.
    void StopListening() {
        if (ad) {
            ad->DeleteAdClosedEvent(closed);
            ad->DeleteAdFailedToShowEvent(failed);
            if (reward != 0) ad->DeleteUserEarnedRewardEvent(reward);
        }
        StopFocus();
    }
    // Can be called more than once: the handle is zeroed, so the next call removes nothing.
    void StopFocus() {
        if (focus != 0 && Core::MediationBehavior::Exists()) Core::MediationBehavior::Instance()->FocusChangedEvent.Remove(focus);
        focus = 0;
    }
};

// The shows under way, so a reset can drop what they listen to.
std::vector<std::weak_ptr<ShowRun>> gLiveShows;
std::vector<std::weak_ptr<ShowRun>>& LiveShows() { return gLiveShows; }

}  // namespace

// The old source is cancelled before it is replaced, so routines that hold its token end while
// later ones start on a fresh one. A routine must therefore take its token at its start: asking
// again after a wait could return the token of the new run.
void AbsAdLoader::EndRoutines() {
    RunSource().Cancel();
    RunSource() = engine::CancellationTokenSource();
}

engine::CancellationToken AbsAdLoader::RunToken() { return RunSource().Token(); }

// Makes a wait that also ends when the run or the given token is cancelled. Whichever comes first
// settles the task, and the Try calls let the others pass without effect. When the wait itself
// finishes, both registrations are dropped, so a long run does not collect callbacks from waits
// that are over.
engine::Task<> AbsAdLoader::Endable(engine::Task<> wait, const engine::CancellationToken& end) {
    engine::TaskCompletionSource<void> done;
    auto cancel = [done]() mutable { done.TrySetCanceled(); };
    auto byRun = RunToken().Register(cancel);
    auto byEnd = end.Register(cancel);
    // Holds neither the wait nor the routine: a wait that is dropped unpolled
    // leaves nothing behind.
    wait.OnCompleted([done, byRun, byEnd]() mutable {
        byRun.Dispose();
        byEnd.Dispose();
        done.TrySetResult();
    });
    return done.GetTask();
}

std::map<AdFormat, bool>& FullScreenLoader::AutoLoadDict() { return gAutoLoadForFormat; }

engine::Event<bool>& FullScreenLoader::OnFullscreenAdDisplayStateChanged() { return gDisplayStateChanged; }

FullScreenLoader::FullScreenLoader(AdFormat format, std::string placementId, bool autoLoad)
    : AbsAdLoader(format, std::move(placementId)), _adCacheHolder(AdCacheHolder::GetInstance(format)), _autoLoad(autoLoad) {
    if (!_autoLoad) return;
    auto& dict = AutoLoadDict();
    // The check comes before the entry is written. A throw here leaves the first loader's entry in
    // place, since the destructor does not run for an object whose constructor threw.
    if (auto it = dict.find(format); it != dict.end() && it->second) {
        throw std::invalid_argument("The same AdFormat only support one autoLoad");
    }
    dict[format] = true;
}

FullScreenLoader::~FullScreenLoader() {
    // The one auto-load loader of its format is gone: a new one may come.
    if (_autoLoad) AutoLoadDict().erase(GetAdFormat());
}

void FullScreenLoader::Reset() {
    // A show of the old run never answers: it lets go of its ad and callback.
    for (auto& weak : LiveShows()) {
        if (auto show = weak.lock()) {
            // Marking the show done before anything else also stops a focus wait already under
            // way, which tests this flag when it wakes.
            show->done = true;
            show->StopListening();
            show->callback = nullptr;
        }
    }
    LiveShows().clear();
    // Set directly rather than through UpdateFullscreenAdDisplayState, so listeners of the display
    // event are not told about a reset.
    _isFullscreenAdDisplaying.store(false);
}

void FullScreenLoader::UpdateFullscreenAdDisplayState(bool displaying) {
    MainThreadContext::CheckMainThread();
    // The exchange returns the former state, so listeners hear only real changes; a repeated true
    // or false ends here.
    if (_isFullscreenAdDisplaying.exchange(displaying) == displaying) return;
    OnFullscreenAdDisplayStateChanged().Invoke(displaying);
}

bool FullScreenLoader::IsInitializeComplete() {
    auto* mediation = Core::Mediation::Current();
    if (mediation && mediation->IsInitialComplete()) return true;
    // Consent may have come since the start-up gave up: ask for it again.
    if (mediation && !Extension::UmpController::CanRequestAds()) mediation->InitializeUmpModule(false);
    return false;
}

// On false, error is filled in with the reason; on true it is left untouched. Initialization is
// tested first, so it is the reason given when both checks would fail.
bool FullScreenLoader::CanTriggerFullscreenAd(const Core::TriggerData& triggerData, AdErrorPtr& error) {
    if (!IsInitializeComplete()) {
        error = std::make_shared<SimpleErrorClient>(MediationError::BySdkNotInitializeComplete);
        return false;
    }
    if (!Core::BackgroundTriggerChecker::CanTrigger(triggerData)) {
        error = std::make_shared<SimpleErrorClient>(static_cast<int>(MediationError::MayBeTriggeredFromBackground),
                                                    "The time to return to the foreground is too short and Trigger fails");
        return false;
    }
    return true;
}

bool FullScreenLoader::IsReady() const {
    MainThreadContext::CheckMainThread();
    return _adCacheHolder->IsReady();
}

MediationAdPtr FullScreenLoader::TryGetAd() const {
    MainThreadContext::CheckMainThread();
    return _adCacheHolder->TryGetAd();
}

void FullScreenLoader::Load(const std::string& scene) {
    MainThreadContext::CheckMainThread();
    Tarnwick::Api::VesmerMediation::Instance().Record(
        {GetAdFormat() == AdFormat::Reward ? "reward" : "interstitial", "Load", scene, LocalExtraParams, false});
    StartLoad(scene, false);
}

// Chooses how to load. While a retry loop runs, another single load is started beside it, which
// skips the loop's pause. Otherwise an auto-load loader starts the loop, and a loader without
// auto-load loads once, but only when the game asked: a reload after a show passes
// internalRetryCall as true and starts nothing there.
void FullScreenLoader::StartLoad(const std::string& scene, bool internalRetryCall) {
    const auto* mediation = Core::Mediation::Current();
    if (!mediation || !mediation->IsInitialSucceed() || _adCacheHolder->IsReady()) return;
    if (_isAutoRetrying) {
        LoadFullScreenAdSingle(scene, true).Forget();
    } else if (_autoLoad) {
        TryLoadAutoRetry(scene).Forget();
    } else if (!internalRetryCall) {
        LoadFullScreenAdSingle(scene, true).Forget();
    }
}

// Repeats single loads until the cache has a ready ad, the loader goes or the run ends. Only the
// first attempt is reported as called by the user.
engine::Task<> FullScreenLoader::TryLoadAutoRetry(std::string scene) {
    MainThreadContext::CheckMainThread();
    if (_isAutoRetrying || _adCacheHolder->IsReady()) co_return;
    const auto life = Life();
    const auto run = RunToken();
    FlagGuard retrying(life, _isAutoRetrying);
    int n = 0;
    bool callByUser = true;
    while (true) {
        if (n == 0) n = 1;
        // Waiting for the network leaves n alone, so time spent offline does not lengthen the
        // pauses between real attempts.
        while (!Core::NetworkUtils::NetAvailable()) {
            co_await Endable(engine::Delay(2000, engine::DelayType::Realtime, run));
            if (Gone(life, run)) co_return;
        }
        co_await LoadFullScreenAdSingle(scene, callByUser);
        if (Gone(life, run)) co_return;
        callByUser = false;
        if (_adCacheHolder->IsReady()) co_return;
        // The pauses are 2, 4, 8, 16 and 32 seconds, then 32 each time: n stops at 6, where 64 is
        // cut to 32.
        co_await Endable(engine::Delay(std::min(1 << n, 32) * 1000, engine::DelayType::Realtime, run));
        if (Gone(life, run)) co_return;
        // Another load may have filled the cache during the pause, so it is checked again before a
        // new request goes out.
        if (_adCacheHolder->IsReady()) co_return;
        if (n <= 5) ++n;
    }
}

// Makes one request and stays suspended until its session ends, so a caller can look at the cache
// right afterwards. The requesting flag is up for the whole time, including the wait for the
// debugger in test mode.
engine::Task<> FullScreenLoader::LoadFullScreenAdSingle(std::string scene, bool callByUser) {
    MainThreadContext::CheckMainThread();
    const auto life = Life();
    const auto run = RunToken();
    FlagGuard requesting(life, _isAdRequesting);
    if (Core::Mediation::Instance().TestMode()) {
        co_await Core::Debugger::MediationDebugger::PlacementRequestStateControl::WaitForPass(PlacementId());
        if (Gone(life, run)) co_return;
    }
    Extension::Analytics::MediationAnalyticApi::CallLoadAdEventSingle(GetAdFormat());
    engine::TaskCompletionSource<void> sessionEnded;
    auto cache = _adCacheHolder;
    // Captures the cache holder and not the loader, so an ad that arrives after the loader has
    // been destroyed still has a place to go.
    auto onSingleLoaded = [cache](const MediationAdPtr& ad) {
        cache->Put(ad);
        Tarnwick::Api::VesmerMediation::Instance().AdLoadedEvent(ad);
    };
    // Both this callback and the run's cancel hold copies of the same completion source; the Try
    // calls let either settle it first. The session ends the wait on failure too.
    auto onSession = [sessionEnded](const Core::SessionResult& result) mutable {
        if (result.Success()) {
            if (auto ad = result.GetResult()) Tarnwick::Api::VesmerMediation::Instance().WinnerAdLoadedEvent(ad);
        }
        sessionEnded.TrySetResult();
    };
    // Registered before the request goes out, so that a run that ends at any later moment releases
    // the wait below.
    auto ended = run.Register([sessionEnded]() mutable { sessionEnded.TrySetCanceled(); });
    LoadAdImpl(scene, std::move(onSingleLoaded), std::move(onSession),
               {{Core::Api::RequestParameter::KeyCallByUser, std::any(callByUser)}});
    co_await sessionEnded.GetTask();
    ended.Dispose();
}

// The ad about to be shown is counted on top of what the holder reports, in the first number if it
// is a winner and in the second if not. With counts of 0 and 2 and a winner in hand the text is
// "1_2".
std::string FullScreenLoader::TriggerCacheInfo(const MediationAdPtr& ad) const {
    int l1 = _adCacheHolder->L1CachedCount();
    int l2 = _adCacheHolder->L2CachedCount();
    if (ad) (ad->IsWinner() ? l1 : l2) += 1;
    return engine::Format("{0}_{1}", l1, l2);
}

void FullScreenLoader::CallFullScreenTriggerEvent(const std::shared_ptr<Core::TriggerData>& triggerData,
                                                  const MediationAdPtr& ad) {
    const bool loading = _isAutoRetrying || _isAdRequesting;
    Extension::Analytics::MediationAnalyticApi::CallFullScreenTriggerEvent(TriggerCacheInfo(ad), loading, triggerData,
                                                                           ad);
}

// Sends the trigger event, runs the game's pre-processing and then shows or refuses. Without a
// task to wait for, or with one already completed, everything happens inside this call; otherwise
// the rest runs in TriggerAfterPreProcessing, which owns the ad until then.
void FullScreenLoader::TriggerInner(const std::string& scene, ResultCallback resultCallback,
                                    PreProcessingFunc preProcessingFunc, Tarnwick::Api::TriggerParams triggerParams) {
    MainThreadContext::CheckMainThread();
    auto triggerData = std::make_shared<Core::TriggerData>(this, scene, triggerParams);
    const auto format = GetAdFormat();
    // Holds the format and trigger data by value instead of the loader, so the outcome can still
    // be logged and delivered once the loader is gone.
    ResultCallback wrapper = [format, triggerData, callback = std::move(resultCallback)](bool success,
                                                                                        const AdErrorPtr& error) {
        Core::FunctionLogUtil::LogTriggerCallback(format, triggerData->Scene(), triggerData->TriggerTime(), success,
                                                  error.get());
        if (callback) callback(success, error);
    };
    AdErrorPtr error;
    if (!CanTriggerFullscreenAd(*triggerData, error)) {
        CallFullScreenTriggerEvent(triggerData, nullptr);
        // The function is told that no ad will come, and its task is ignored because nothing is
        // left to wait for.
        if (preProcessingFunc) (void)preProcessingFunc(false);
        wrapper(false, error);
        return;
    }
    auto ad = TryGetAd();
    // Sent before the pre-processing, so the loading state and cache counts are those of the
    // moment of the trigger and not of the end of a long wait.
    CallFullScreenTriggerEvent(triggerData, ad);
    std::shared_ptr<Tarnwick::Api::ZTSyncContextAwaiter> awaiter;
    if (preProcessingFunc) awaiter = preProcessingFunc(ad != nullptr);
    if (awaiter && !awaiter->IsCompleted()) {
        TriggerAfterPreProcessing(triggerData, ad, std::move(awaiter), std::move(wrapper)).Forget();
        return;
    }
    AfterTakingAd(triggerData, ad, wrapper);
}

engine::Task<> FullScreenLoader::TriggerAfterPreProcessing(std::shared_ptr<Core::TriggerData> triggerData,
                                                           MediationAdPtr ad,
                                                           std::shared_ptr<Tarnwick::Api::ZTSyncContextAwaiter> awaiter,
                                                           ResultCallback callback) {
    const auto life = Life();
    const auto run = RunToken();
    co_await *awaiter;
    // The ad has already been handed out for this trigger and nobody will show it now, so it is
    // disposed of here. The callback is not called in this case.
    if (Gone(life, run)) {
        if (ad) ad->Dispose();
        co_return;
    }
    AfterTakingAd(triggerData, ad, callback);
}

void FullScreenLoader::AfterTakingAd(const std::shared_ptr<Core::TriggerData>& triggerData, const MediationAdPtr& ad,
                                     const ResultCallback& callback) {
    if (ad) {
        ShowFullScreenAd(triggerData, ad, callback);
        return;
    }
    callback(false, std::make_shared<SimpleErrorClient>(MediationError::ByNoCacheWhenTrigger));
    // Nothing was cached, so an auto-load loader goes back to loading for the next trigger.
    StartLoad(triggerData->Scene(), true);
}

void FullScreenLoader::ShowFullScreenAdWithTriggerEvent(const std::shared_ptr<Core::TriggerData>& triggerData,
                                                        const MediationAdPtr& ad, ResultCallback callback) {
    CallFullScreenTriggerEvent(triggerData, ad);
    ShowFullScreenAd(triggerData, ad, std::move(callback));
}

// Shows the ad and guarantees that one ending reaches the callback. The order matters: the
// handlers are in place before Show is called, because the ad may report back from inside that
// call. Formats other than interstitial and reward throw before any state is touched.
void FullScreenLoader::ShowFullScreenAd(const std::shared_ptr<Core::TriggerData>& triggerData, const MediationAdPtr& ad,
                                        ResultCallback callback) {
    MainThreadContext::CheckMainThread();
    const auto format = GetAdFormat();
    if (format != AdFormat::Interstitial && format != AdFormat::Reward) {
        throw std::invalid_argument(engine::Format("Do not support {0}", Tarnwick::Api::ToString(format)));
    }
    auto show = std::make_shared<ShowRun>();
    auto& live = LiveShows();
    // Finished shows leave expired entries behind; each new show sweeps them out, so the list does
    // not grow.
    std::erase_if(live, [](const std::weak_ptr<ShowRun>& s) { return s.expired(); });
    live.push_back(show);
    show->callback = std::move(callback);
    show->rewarded = format == AdFormat::Interstitial;
    show->ad = std::dynamic_pointer_cast<Core::AbsFullScreenAd>(ad);
    const auto life = Life();
    const std::string scene = triggerData->Scene();
    // The shared ending of a show. It stops listening, cancels a pending focus wait and lowers the
    // display state before calling back, so a callback that triggers another ad finds this one
    // already over.
    auto finish = [show](bool success, const AdErrorPtr& error) {
        if (show->done) return;
        show->done = true;
        show->StopListening();
        show->focusWait.Cancel();
        UpdateFullscreenAdDisplayState(false);
        if (show->callback) show->callback(success, error);
    };
    // After a finish the loader may be gone with the game's objects.
    auto reload = [this, life, scene] {
        if (!life.expired()) StartLoad(scene, true);
    };
    if (!show->ad) {
        finish(false, std::make_shared<SimpleErrorClient>(-1, "not a full-screen ad"));
        return;
    }
    if (format == AdFormat::Reward) {
        show->reward = show->ad->AddUserEarnedRewardEvent([show](const Core::Reward&) { show->rewarded = true; });
    }
    // The close decides the result by the reward flag: a rewarded ad closed before its reward
    // event is reported as a failure, while an interstitial succeeds.
    show->closed = show->ad->AddAdClosedEvent([show, finish, reload] {
        if (show->rewarded) {
            finish(true, nullptr);
        } else {
            finish(false, std::make_shared<Core::ShowNotRewardedErrorClient>(-1, "未等待到获取奖励"));
        }
        reload();
    });
    show->failed = show->ad->AddAdFailedToShowEvent([finish, reload](const AdErrorPtr& error) {
        finish(false, std::make_shared<SimpleErrorClient>(error ? error->GetCode() : -1,
                                                          error ? error->GetMessage() : std::string()));
        reload();
    });
    Core::FocusAnalysisUtils::SendEventWhenFocusAfterShowAd(ad);
    // A close the network never sends: the return of the focus ends the show.
    if (auto* behavior = Core::MediationBehavior::Instance()) {
        // Grace time for a late close event, 500 ms for an interstitial and 1500 ms for a rewarded
        // ad. If a rewarded ad's close comes 800 ms after the focus, it ends the show and cancels
        // the wait; with no close, the wait ends it at 1500 ms.
        const double delayS = format == AdFormat::Interstitial ? 0.5 : 1.5;
        show->focus = behavior->FocusChangedEvent.Add([show, finish, format, scene, delayS](bool focused) {
            if (!focused || show->done) return;
            // One return of the focus is enough: the handler is removed, so a player switching
            // back and forth does not start several waits.
            show->StopFocus();
            // The lambda captures nothing and takes all it needs as parameters, because they are
            // copied into the coroutine's frame. Captures would live in this temporary and be gone
            // after the first suspension.
            [](std::shared_ptr<ShowRun> s, decltype(finish) end, AdFormat f, std::string sc, double d,
               engine::CancellationToken run) -> engine::Task<> {
                const auto wait = s->focusWait.Token();
                try {
                    co_await Endable(engine::Delay(static_cast<int>(d * 1000), engine::DelayType::Realtime, wait), wait);
                } catch (const engine::OperationCanceledException&) {
                    // A cancel means that the show has finished by another way or that the run is
                    // over, so there is nothing to report.
                    co_return;
                }
                if (s->done || run.IsCancellationRequested()) co_return;
                Core::FunctionLogUtil::LogTriggerCallbackFromFocus(f, sc);
                if (s->rewarded) {
                    end(true, nullptr);
                } else {
                    end(false, std::make_shared<SimpleErrorClient>(MediationError::DelayOrMissingCloseCallback));
                }
            }(show, finish, format, scene, delayS, RunToken())
                .Forget();
        });
    }
    // Raised before Show, so that a close or failure reported from inside Show can lower it again.
    // Raised afterwards, it would stay up and keep banners hidden.
    UpdateFullscreenAdDisplayState(true);
    Core::FullscreenAdKilledHelper::OnFullScreenAdShow(format);
    try {
        show->ad->Show(triggerData);
    } catch (const std::exception& e) {
        // A throw from Show becomes an ordinary failed result, so the caller hears of it through
        // the callback and the display state is lowered.
        finish(false, std::make_shared<SimpleErrorClient>(-1, e.what()));
    }
}

}  // namespace Tarnwick::Aider
