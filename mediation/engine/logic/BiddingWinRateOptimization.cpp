/*
 * Decides for each Facebook bid whether its creative may load, by weighing the bids against AdMob
 * and AppLovin units. Requests are set to hold their creative when they go out; afterwards every
 * bid result, compared load or failure, and timer step updates the shared lists and runs
 * TryNotifyWhetherToLoadAdCreative again. That method rejects beaten bids at once and lets the
 * best one load, drops it, or leaves it waiting for the next event. The time span loosens the
 * conditions as the wait goes on.
 */
#include "mediation/engine/logic/BiddingWinRateOptimization.h"

#include <algorithm>

#include "engine/tasks/Waits.h"
#include "mediation/engine/log/L.h"
#include "mediation/engine/logic/BaseLogic.h"
#include "mediation/engine/request/BaseRequest.h"

namespace Tarnwick::Core {

using Tarnwick::Api::Platform;

namespace {

bool IsBiddingPlatform(Platform platform) { return platform == Platform::Facebook; }
// Units of platforms outside these two tests are ignored: they neither delay a bid nor beat it.
bool IsComparedPlatform(Platform platform) { return platform == Platform::Admob || platform == Platform::Applovin; }

// A missing unit maps to a platform that neither test accepts, so the handlers skip it without a
// null check of their own.
Platform PlatformOf(const Api::AdParameterPtr& adParam) { return adParam ? adParam->Platform() : Platform::CoreFramework; }

}  // namespace

IBiddingAdController* BiddingWinRateOptimization::BiddingAdDelegate::Controller() const {
    return dynamic_cast<IBiddingAdController*>(MediationAd.get());
}

bool BiddingWinRateOptimization::BiddingAdDelegate::IsInterceptAdCreativeRequest() const {
    auto* controller = Controller();
    return controller != nullptr && controller->IsInterceptAdCreativeRequest();
}

void BiddingWinRateOptimization::BiddingAdDelegate::TryNotifyLoadAdCreative(RequestFacebookCreativeReason reason) {
    if (_isNotified) return;
    // Set before the controller is called, so a nested call cannot tell the bid twice. Both
    // notifications share the flag, so a bid told one answer never gets the other.
    _isNotified = true;
    L::D(engine::Format("BiddingWinRateOptimization => load creative ({0}): {1}", static_cast<int>(reason),
                        MediationAd->ToSimpleString()));
    if (auto* controller = Controller()) controller->NotifyLoadAdCreative(reason);
}

void BiddingWinRateOptimization::BiddingAdDelegate::TryNotifyNotLoadAdCreative(const std::string& message) {
    if (_isNotified) return;
    _isNotified = true;
    L::D("BiddingWinRateOptimization => not to load creative, " + message + " " + MediationAd->ToSimpleString());
    if (auto* controller = Controller()) controller->NotifyNotLoadAdCreative();
}

// The logic's unit list must already be filled, since the constructor counts from it. The timer
// starts here because it needs a weak pointer, which does not exist until make_shared has
// returned.
std::shared_ptr<BiddingWinRateOptimization> BiddingWinRateOptimization::Create(const BaseLogic& logic) {
    auto ext = std::make_shared<BiddingWinRateOptimization>(logic.ReqParam(), logic.GetAdParameterList());
    Check4FixedTime(ext).Forget();
    return ext;
}

BiddingWinRateOptimization::BiddingWinRateOptimization(Api::RequestParameterPtr reqParam,
                                                       const std::vector<Api::AdParameterPtr>& adParameters)
    : _reqParam(std::move(reqParam)) {
    for (const auto& adParam : adParameters) {
        if (IsBiddingPlatform(PlatformOf(adParam))) ++_biddingCount;
        if (IsComparedPlatform(PlatformOf(adParam))) _requestingComparedAdParameterList.push_back(adParam);
    }
}

BiddingWinRateOptimization::~BiddingWinRateOptimization() { _timerCancel.Cancel(); }

// Holds the extension only between waits. A strong reference across a Delay would keep it alive,
// and its destructor, which cancels the timer, could not run. The token is copied out first for
// the same reason.
engine::Task<> BiddingWinRateOptimization::Check4FixedTime(std::weak_ptr<BiddingWinRateOptimization> weak) {
    engine::CancellationToken token;
    if (auto self = weak.lock()) {
        token = self->_timerCancel.Token();
    } else {
        co_return;
    }
    co_await engine::Delay(3000, engine::DelayType::Realtime, token);
    if (auto self = weak.lock()) {
        self->_timeSpan = TimeSpan::TIME_SPAN_3_7;
        self->TryNotifyWhetherToLoadAdCreative();
    } else {
        co_return;
    }
    // Counted from the end of the first wait: 3000 + 4000 ms puts the last span at about 7 seconds
    // after the start.
    co_await engine::Delay(4000, engine::DelayType::Realtime, token);
    if (auto self = weak.lock()) {
        self->_timeSpan = TimeSpan::TIME_SPAN_7_MAX;
        self->TryNotifyWhetherToLoadAdCreative();
    }
}

// Must run before the bid arrives, so that the network client knows to hold the creative. A
// request or client without the bidding interface is left as it is.
void BiddingWinRateOptimization::OnSingleAdRequest(const RequestPtr& request) {
    if (!request || !IsBiddingPlatform(PlatformOf(request->AdParam()))) return;
    auto* baseRequest = dynamic_cast<BaseRequest*>(request.get());
    if (baseRequest == nullptr) return;
    const auto bridge = baseRequest->NativeAdClientBridge();
    if (auto* api = dynamic_cast<Plugins2::Protocol::IBiddingAdApi*>(bridge.get())) {
        api->SetInterceptAdCreativeRequest(request->AdParam()->ReqSdkUnitId, true);
    }
}

void BiddingWinRateOptimization::OnSingleAdBiddingSuccess(const MediationAdPtr& ad) {
    if (!ad || !IsBiddingPlatform(PlatformOf(ad->AdParam()))) return;
    _successBiddingAds.emplace_back(ad);
    TryNotifyWhetherToLoadAdCreative();
}

void BiddingWinRateOptimization::OnSingleAdBiddingFailure(const RequestPtr& request, const AdErrorPtr&) {
    if (!request || !IsBiddingPlatform(PlatformOf(request->AdParam()))) return;
    // The count holds the Facebook units that have not failed. With three units and one failure it
    // is 2, so two successful bids mean that all bids are in.
    --_biddingCount;
    TryNotifyWhetherToLoadAdCreative();
}

void BiddingWinRateOptimization::OnSingleAdLoaded(const MediationAdPtr& ad) {
    if (!ad || !IsComparedPlatform(PlatformOf(ad->AdParam()))) return;
    // The unit moves from pending to loaded before the decision, so its real value replaces its
    // configured eCPM. If it was pending at 4 and loads at 2, a bid of 3 that had to wait can now
    // win.
    _successComparedAdList.push_back(ad);
    RemoveRequesting(ad->AdParam());
    TryNotifyWhetherToLoadAdCreative();
}

void BiddingWinRateOptimization::OnSingleAdFailToLoad(const RequestPtr& request, const AdErrorPtr&) {
    if (!request || !IsComparedPlatform(PlatformOf(request->AdParam()))) return;
    RemoveRequesting(request->AdParam());
    TryNotifyWhetherToLoadAdCreative();
}

// Erases at most one entry per call, so a unit listed twice stays pending until both have
// reported. Callers have already ruled out a null unit through the platform test.
void BiddingWinRateOptimization::RemoveRequesting(const Api::AdParameterPtr& adParam) {
    auto& list = _requestingComparedAdParameterList;
    auto it = std::find(list.begin(), list.end(), adParam);
    if (it == list.end()) {
        // The same unit under another record.
        it = std::find_if(list.begin(), list.end(), [&](const Api::AdParameterPtr& each) {
            return each->ReqSdkUnitId == adParam->ReqSdkUnitId && each->Medium == adParam->Medium;
        });
    }
    if (it != list.end()) list.erase(it);
}

void BiddingWinRateOptimization::TryNotifyWhetherToLoadAdCreative() {
    if (_successBiddingAds.empty()) return;
    // The earliest of equal bids stays best: only a strictly higher one
    // replaces it.
    auto best = _successBiddingAds.begin();
    for (auto it = _successBiddingAds.begin(); it != _successBiddingAds.end(); ++it) {
        if (it->MediationAd->GetValue() > best->MediationAd->GetValue()) best = it;
    }
    // Every beaten bid is released before the early stops below: once the
    // best has been told, a later, lower bid would otherwise wait out its
    // request's time-out.
    for (auto it = _successBiddingAds.begin(); it != _successBiddingAds.end(); ++it) {
        if (it != best) it->TryNotifyNotLoadAdCreative("because Max(fb_bidding) is bigger than current fb bidding.");
    }
    // Nothing is left to decide if the best bid is not holding its creative, has no bidding
    // controller, or was told earlier.
    if (!best->IsInterceptAdCreativeRequest() || best->IsNotified()) return;

    // In the first span the best bid waits until every Facebook unit has answered. From 3 seconds
    // on, the bids at hand are enough.
    if (_timeSpan == TimeSpan::TIME_SPAN_0_3 && _biddingCount != static_cast<int>(_successBiddingAds.size())) return;

    const double bidValue = best->MediationAd->GetValue();
    // With nothing loaded, -1 lets even a bid of 0 pass the next test. A tie goes to the ad
    // already loaded.
    double loadedMax = -1;
    for (const auto& ad : _successComparedAdList) loadedMax = std::max(loadedMax, ad->GetValue());
    if (bidValue <= loadedMax) {
        best->TryNotifyNotLoadAdCreative("because Max(loaded_compared_Ad) is bigger than fb_bidding.");
        return;
    }
    // Pending units no longer count here; beating the loaded ads is enough.
    if (_timeSpan == TimeSpan::TIME_SPAN_7_MAX) {
        best->TryNotifyLoadAdCreative(RequestFacebookCreativeReason::AfterWaiting);
        return;
    }
    // Pending units count at their configured eCPM, and the floor price joins only while an
    // AppLovin unit is pending. Take a bid of 5, a loaded AdMob ad at 3, and a pending AppLovin
    // unit at 4 with a floor of 6: the threshold is 6, so the bid waits. If that unit fails, the
    // threshold falls to 3 and the bid loads at once; if it stays pending, the bid loads in the
    // last span.
    double threshold = loadedMax;
    if (!_requestingComparedAdParameterList.empty()) {
        bool applovin = false;
        for (const auto& adParam : _requestingComparedAdParameterList) {
            threshold = std::max(threshold, static_cast<double>(adParam->ECpm()));
            applovin = applovin || adParam->Platform() == Platform::Applovin;
        }
        if (applovin) threshold = std::max(threshold, _reqParam->FloorPrice);
    }
    // A bid that does not exceed the threshold is not rejected. It stays untold until another
    // event or the timer runs this method again.
    if (bidValue > threshold) best->TryNotifyLoadAdCreative(RequestFacebookCreativeReason::WinBeforeWaiting);
}

}  // namespace Tarnwick::Core
