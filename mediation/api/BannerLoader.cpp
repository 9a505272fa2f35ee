/*
 * Drives one banner through two independent tracks that meet in SyncBannerState. Loading runs a
 * coroutine that requests a session, backs off and repeats until an ad is held. Showing and hiding
 * only record what the game wants. The sync step compares that wish, and whether a full-screen ad
 * is up, with what is on the screen, and acts only on a difference, so ShowBanner may come before
 * or after the load finishes.
 */
#include "mediation/api/BannerLoader.h"

#include <algorithm>

#include "core/threading/MainThreadContext.h"
#include "engine/tasks/Waits.h"
#include "mediation/api/VesmerMediation.h"
#include "mediation/api/ads/MediationAd.h"
#include "mediation/api/internal/AdParameter.h"
#include "mediation/api/internal/RequestParameter.h"
#include "mediation/bridge/analytics/MediationAnalyticApi.h"
#include "mediation/bridge/plugin/PluginManagerHelper.h"
#include "mediation/engine/core/Mediation.h"
#include "mediation/engine/models/TriggerData.h"

namespace Tarnwick::Api {

using Tarnwick::Aider::FullScreenLoader;

BannerLoader::BannerLoader(std::string placementId, AdPosition adPosition)
    : AbsAdLoader(Tarnwick::Aider::AdFormat::Banner, std::move(placementId)), _adPosition(adPosition) {
    // This handler is what writes _bannerShown: SyncBannerState raises the event and the flag
    // follows from it. The event is a member, so the handler cannot outlive the loader.
    _visibilityHandle = OnBannerVisibilityChanged.Add([this](bool shown) { _bannerShown = shown; });
    _displayHandle = FullScreenLoader::OnFullscreenAdDisplayStateChanged().Add([this](bool) { SyncBannerState(); });
}

// The display event is process-wide and outlives this loader, so its handler, which captures this,
// has to be removed here.
BannerLoader::~BannerLoader() { FullScreenLoader::OnFullscreenAdDisplayStateChanged().Remove(_displayHandle); }

bool BannerLoader::MeanBannerShown() const { return _meanBannerShown && !FullScreenLoader::IsFullscreenAdDisplaying(); }

Core::AdSize BannerLoader::RetrieveAdSize() const {
    return Core::Mediation::Instance().IsPadDevice() ? Core::AdSize::LeaderBoard : Core::AdSize::Banner;
}

Core::AdSize MRecLoader::RetrieveAdSize() const { return Core::AdSize::MediumRectangle; }

// RetrieveAdSize is virtual, so the same call requests a medium rectangle for an MRecLoader.
void BannerLoader::Load(const std::string& scene) { Load(scene, RetrieveAdSize()); }

void BannerLoader::Load(const std::string& scene, const Core::AdSize& adSize) {
    Plinthar::GameServices::MainThreadContext::CheckMainThread();
    VesmerMediation::Instance().Record({"banner", "Load", scene, LocalExtraParams, false});
    TryLoadBanner(scene, adSize).Forget();
}

engine::Task<> BannerLoader::TryLoadBanner(std::string scene, Core::AdSize adSize) {
    // A held banner is not requested again; a further Load only brings the screen in line with the
    // game's wish.
    if (_bannerAd) {
        SyncBannerState();
        co_return;
    }
    const auto* mediation = Core::Mediation::Current();
    // The retry flag lets one loop run per loader: a Load during a running loop returns here, and
    // its scene and size are not used.
    if (!mediation || !mediation->IsInitialSucceed() || _autoRetrying) co_return;
    const auto life = Life();
    const auto run = RunToken();
    _autoRetrying = true;
    // Clears the flag however the loop ends, unless the loader went first.
    struct Guard {
        std::weak_ptr<const bool> life;
        bool& flag;
        ~Guard() {
            if (!life.expired()) flag = false;
        }
    } guard{life, _autoRetrying};
    int n = 1;
    while (true) {
        co_await LoadBannerSingle(scene, adSize);
        if (life.expired() || run.IsCancellationRequested()) co_return;
        if (_bannerAd) {
            SyncBannerState();
            co_return;
        }
        // The pause doubles and then stays level: n goes from 1 to 6, giving 2, 4, 8, 16, 32 and
        // 64 seconds, then 64 each time.
        co_await Endable(engine::Delay(std::min(1 << n, 64) * 1000, engine::DelayType::Realtime, run));
        if (life.expired() || run.IsCancellationRequested()) co_return;
        if (n <= 5) ++n;
    }
}

// Turns one callback-based session into something that can be awaited. The strings and size are
// taken by value because the coroutine outlives the caller's arguments.
engine::Task<> BannerLoader::LoadBannerSingle(std::string scene, Core::AdSize adSize) {
    const auto life = Life();
    const auto run = RunToken();
    Extension::Analytics::MediationAnalyticApi::CallLoadAdEventSingle(GetAdFormat());
    engine::TaskCompletionSource<void> sessionEnded;
    auto onRaw = [this, life](const Core::MediationAdPtr& ad) {
        if (life.expired() || !ad) return;
        // A reload of the held slot: the held ad takes the newer fill.
        if (_bannerAd && ad->ReqParam() && _bannerAd->ReqParam() && ad->AdParam() && _bannerAd->AdParam() &&
            ad->ReqParam()->RequestKey == _bannerAd->ReqParam()->RequestKey &&
            ad->AdParam()->AdStep == _bannerAd->AdParam()->AdStep) {
            _bannerAd->ExtractDataFromPluginAd(ad->PluginAd());
        }
        VesmerMediation::Instance().AdLoadedEvent(ad);
    };
    auto onSession = [this, life, sessionEnded](const Core::SessionResult& result) mutable {
        // A result that is not a MediationAd casts to null, so the retry loop sees no banner and
        // tries again.
        if (!life.expired() && result.Success()) _bannerAd = std::dynamic_pointer_cast<Core::MediationAd>(result.GetResult());
        sessionEnded.TrySetResult();
    };
    // Without this registration an ended run would leave the routine waiting for a session
    // callback that may never come.
    auto ended = run.Register([sessionEnded]() mutable { sessionEnded.TrySetCanceled(); });
    Core::Mediation::Instance().LoadBanner(scene, PlacementId(), std::make_shared<const Core::AdSize>(adSize), _adPosition,
                                           std::move(onRaw), [](const Core::MediationAdPtr&) {}, std::move(onSession));
    co_await sessionEnded.GetTask();
    ended.Dispose();
}

void BannerLoader::ShowBanner(const std::string& scene) {
    _meanBannerShown = true;
    VesmerMediation::Instance().Record({"banner", "ShowBanner", scene, LocalExtraParams, false});
    // One TriggerData serves the loader's whole life: the first ShowBanner creates it and later
    // ones rewrite it for the new scene.
    if (_triggerData) {
        _triggerData->OverrideDataForBanner(scene);
    } else {
        _triggerData = std::make_shared<Core::TriggerData>(this, scene, TriggerParams{});
    }
    SyncBannerState();
}

void BannerLoader::HideBanner() {
    _meanBannerShown = false;
    VesmerMediation::Instance().Record({"banner", "HideBanner", {}, LocalExtraParams, false});
    SyncBannerState();
}

void BannerLoader::SetVerticalMargins(int top, int bottom) {
    Plugins2::Core::PluginManagerHelper::SetVerticalMargins(RetrieveAdSize(), top, bottom);
}

// Example: with the banner shown, a full-screen ad opens, so the wish becomes false against a
// shown state of true and the banner is hidden. When that ad closes, the wish is true against
// false and the banner is shown again, with no call from the game.
void BannerLoader::SyncBannerState() {
    if (!_bannerAd) return;
    const bool mean = MeanBannerShown();
    if (mean == _bannerShown) return;
    if (mean) {
        _bannerAd->Show(_triggerData);
    } else {
        _bannerAd->Hide();
    }
    OnBannerVisibilityChanged.Invoke(mean);
}

}  // namespace Tarnwick::Api
