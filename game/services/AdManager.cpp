/*
 * Runs the banner, interstitial and rewarded ads through the mediation library's loaders. A
 * full-screen request sets its busy flag, raises OnPlayAdEvent, opens the loading window and hides
 * the banner; the loader's result undoes this in reverse spirit before it calls the caller back.
 * The banner also gives way to the tutorial, and _isBannerHideForGuide remembers that it has to
 * return. Callbacks that capture the manager first check a weak pointer to _alive.
 */
#include "game/services/AdManager.h"

#include "engine/core/Time.h"
#include "engine/tasks/Waits.h"
#include "game/common/Wired.h"
#include "game/data/DataCenter.h"
#include "game/data/config/ConfigTables.h"
#include "game/data/records/GuideSaveData.h"
#include "game/data/records/UserData.h"
#include "game/services/BiReport.h"
#include "game/services/IGuideState.h"
#include "game/services/UIAdLoadView.h"
#include "game/ui/shell/ToastManager.h"
#include "game/ui/window/UIManager.h"
#include "mediation/api/VesmerMediation.h"

using Tarnwick::Api::VesmerMediation;
using Tarnwick::Api::ZTSyncContextAwaiter;

namespace {

constexpr int kAdUnavailableToast = 66;
constexpr int kLoadingBeforeInterstitialMs = 1000;

void CloseAdLoading() {
    if (auto* ui = UI::UIManager::Instance()) ui->CloseWindow<UIAdLoad>();
}

// Waits in real time, closes the loading window and only then completes the awaiter, so the ad
// doesn't start beneath the window. It holds no pointer to the manager and needs no check that one
// still exists.
engine::Task<> LoadingThenComplete(int milliseconds, std::shared_ptr<ZTSyncContextAwaiter> awaiter) {
    co_await engine::Delay(milliseconds, engine::DelayType::Realtime);
    CloseAdLoading();
    if (awaiter) awaiter->NotifyCompletion();
}

// Sets the saved flag only once; the interstitial flow calls it both before the ad and after a
// success.
void MarkInterstitialShownOnce() {
    auto& guide = DataCenter::Instance().GuideSaveData();
    if (!guide.IsShowInsterADFirst) guide.CompleteShowInsterADFirst();
}

}  // namespace

// The cool-down starts with the manager, so by default no interstitial shows in the first 60
// seconds.
AdManager::AdManager()
    : _bannerLoader(Android_BannerADId, Tarnwick::Api::AdPosition::Bottom),
      _interstitialLoader(Android_InterstitialADId, true),
      _rewardLoader(Android_RewardADId, true),
      _lastTimeWhenInterstitialShow(GameClock()) {}

float AdManager::GameClock() { return static_cast<float>(engine::Time::ScaledTime()); }

void AdManager::Init() {
#ifdef NDEBUG
    constexpr bool kDevelopmentBuild = false;
#else
    constexpr bool kDevelopmentBuild = true;
#endif
    VesmerMediation::SetDebugMode(VesmerMediation::TestMode() || kDevelopmentBuild);
    // _alive is owned by the manager alone, so the weak pointer expires with it and the callbacks
    // below return before they touch this.
    std::weak_ptr<bool> alive = _alive;
    VesmerMediation::InitializeAsync([this, alive] {
        if (alive.expired()) return;
        _bannerLoader.Load("bannerAdInitLoad");
        // Loading is followed by hiding, so the banner stays off until ShowBannerAd is called.
        HideBannerAd();
        _interstitialLoader.Load("InterstitialAdInitLoad");
        _rewardLoader.Load("rewardAdInitLoad");
    });
    if (auto* guide = Wired<IGuideState>::Get()) {
        guide->GuideStarted().Add([this, alive] {
            if (!alive.expired()) ShowOrHideBannerWhenGuide(true);
        });
        guide->GuideEnded().Add([this, alive] {
            if (alive.expired() || !_isBannerHideForGuide) return;
            // Cleared before ShowBannerAd, which sets it again if a guide is still running.
            _isBannerHideForGuide = false;
            ShowBannerAd();
        });
    }
}

void AdManager::ShowBannerAd() {
    auto* guide = Wired<IGuideState>::Get();
    if (guide && guide->IsGuiding()) {
        // The request is kept, not lost: the banner appears when the guide ends.
        _isBannerHideForGuide = true;
        return;
    }
    const auto& user = DataCenter::Instance().UserData();
    // Level 3 and up is enough. At exactly level 2, NewClassicLevelID must also be -1. A request
    // refused here isn't remembered, so the caller has to ask again later.
    const bool allowed = user.PassedClassicLevelID > 2 || (user.PassedClassicLevelID == 2 && user.NewClassicLevelID == -1);
    if (!allowed) return;
    FillExtraParams(_bannerLoader);
    _bannerLoader.ShowBanner("bannerAd");
    _isBannerShow = true;
}

void AdManager::HideBannerAd() {
    _isBannerShow = false;
    _bannerLoader.HideBanner();
}

void AdManager::ShowOrHideBannerWhenGuide(bool guideShow) {
    // Hides only a banner that is showing, and remembers it. In the other branch a remembered
    // banner is asked for again; during a guide ShowBannerAd just puts the flag back.
    if (guideShow && _isBannerShow) {
        _isBannerHideForGuide = true;
        HideBannerAd();
    } else if (_isBannerHideForGuide) {
        _isBannerHideForGuide = false;
        ShowBannerAd();
    }
}

void AdManager::ShowInterstitialAd(const std::string& scene, InterstitialCallback successCallback, InterstitialCallback failedCallback) {
    // With the last one at second 100 and a cool-down of 60, a request at 159 is refused and one
    // at 160 goes on. The refusal calls back at once, before any state has changed.
    if (GameClock() - _lastTimeWhenInterstitialShow < _interstitialCD) {
        if (failedCallback) failedCallback(InterstitialResult::Failure);
        return;
    }
    if (_isInterstitialAdShow) {
        // The level flow waits for one of its callbacks, so a second request
        // is refused out loud rather than dropped.
        if (failedCallback) failedCallback(InterstitialResult::Failure);
        return;
    }
    // Set before the event, so listeners already see IsAdShow() as true.
    _isInterstitialAdShow = true;
    OnPlayAdEvent.Invoke(true);
    OpenAdLoading();
    // Read before HideBannerAd, which clears the flag; the result callback needs the old value to
    // bring the banner back.
    const bool bannerWasShown = _isBannerShow;
    if (bannerWasShown) HideBannerAd();

    FillExtraParams(_interstitialLoader);
    std::weak_ptr<bool> alive = _alive;
    // Without a ready ad there is nothing to wait for, hence null. Otherwise the awaiter returned
    // here completes after the one second of loading window.
    auto preProcessing = [](bool ready) -> std::shared_ptr<ZTSyncContextAwaiter> {
        if (!ready) return nullptr;
        MarkInterstitialShownOnce();
        auto task = std::make_shared<ZTSyncContextAwaiter>();
        ShowLoading(kLoadingBeforeInterstitialMs, task);
        return task;
    };
    auto result = [this, alive, bannerWasShown, successCallback = std::move(successCallback),
                   failedCallback = std::move(failedCallback)](InterstitialResult r) {
        if (alive.expired()) return;
        // The busy state ends before the caller's callback runs, so that callback may request a
        // rewarded ad straight away.
        StopInterstitialAdShow();
        if (bannerWasShown) ShowBannerAd();
        if (r == InterstitialResult::Failure) {
            if (failedCallback) failedCallback(InterstitialResult::Failure);
        } else if (r == InterstitialResult::Success) {
            // Only a success restarts the cool-down; after a failure the next request isn't
            // delayed any further.
            _lastTimeWhenInterstitialShow = GameClock();
            MarkInterstitialShownOnce();
            if (successCallback) successCallback(InterstitialResult::Success);
        }
    };
    _interstitialLoader.Trigger(scene, std::move(result), std::move(preProcessing), Tarnwick::Api::TriggerParams{false});
}

void AdManager::ShowRewardAd(const std::string& scene, RewardCallback successCallback, RewardCallback failedCallback, float timeout) {
    // The callers keep their own guard against a second request.
    if (_isRewardShow) return;
    _isRewardShow = true;
    OnPlayAdEvent.Invoke(true);
    OpenAdLoading();
    const bool bannerWasShown = _isBannerShow;
    if (bannerWasShown) HideBannerAd();

    FillExtraParams(_rewardLoader);
    std::weak_ptr<bool> alive = _alive;
    auto progress = [](float p) {
        // Full progress closes the loading window; rewarded ads have no fixed delay as
        // interstitials do.
        if (p >= 1.0f) CloseAdLoading();
    };
    auto result = [this, alive, bannerWasShown, successCallback = std::move(successCallback),
                   failedCallback = std::move(failedCallback)](RewardResult r) {
        if (alive.expired()) return;
        StopRewardAdShow();
        if (bannerWasShown) ShowBannerAd();
        switch (r) {
            // Nothing was shown, so the interstitial cool-down stays as it was. The caller hears
            // first, then the player sees the toast, which is empty if the string table lacks the
            // entry.
            case RewardResult::ShowFailure: {
                if (failedCallback) failedCallback(r);
                const auto& strings = GameFramework::Config::ConfigTables::Instance().StringTableDict();
                auto it = strings.find(kAdUnavailableToast);
                ToastManager::Instance().ShowToast(it != strings.end() ? it->second.description : std::string());
                break;
            }
            case RewardResult::ShowNotRewarded:
                // An ad the player saw delays the next interstitial, even when it earned no
                // reward.
                _lastTimeWhenInterstitialShow = GameClock();
                if (failedCallback) failedCallback(r);
                break;
            case RewardResult::ShowAndRewarded:
                _lastTimeWhenInterstitialShow = GameClock();
                if (successCallback) successCallback(r);
                break;
        }
    };
    _rewardLoader.TriggerWithProgress(scene, timeout, std::move(progress), std::move(result));
}

void AdManager::StopRewardAdShow() {
    // Makes a repeated call harmless: the false event goes out once for each true one.
    if (!_isRewardShow) return;
    _isRewardShow = false;
    OnPlayAdEvent.Invoke(false);
    CloseAdLoading();
}

void AdManager::StopInterstitialAdShow() {
    if (!_isInterstitialAdShow) return;
    _isInterstitialAdShow = false;
    OnPlayAdEvent.Invoke(false);
    CloseAdLoading();
}

void AdManager::ShowLoading(int milliseconds, std::shared_ptr<ZTSyncContextAwaiter> awaiter) {
    LoadingThenComplete(milliseconds, std::move(awaiter)).Forget();
}

// Restarts the cool-down without an ad, so interstitials are refused for another _interstitialCD
// seconds.
void AdManager::ResetInterstitialTiming() { _lastTimeWhenInterstitialShow = GameClock(); }

// Called just before a loader is used, so the ad carries the level being played at that moment, or
// "outside" and -1 when there is none.
void AdManager::FillExtraParams(Tarnwick::Aider::AbsAdLoader& loader) const {
    loader.LocalExtraParams.ActivityName(BiReport::GetActivityName())
        .ActivityId(BiReport::GetActivityID())
        .LevelId(BiReport::GetLevelID())
        .RankId(BiReport::GetRankLid());
}

void AdManager::OpenAdLoading() const {
    if (auto* ui = UI::UIManager::Instance()) ui->OpenWindow<UIAdLoad>();
}
