/*
 * Decorates the mediation's internal API so that loads and shows are reported to one process-wide
 * event handler. A load is reported as a request, passed to the original API, and reported again
 * when its wrapped session callback brings the result. For a show, a handler is put on the ad's
 * call-show event, and only when that fires are the impression, click, paid, failure and close
 * events subscribed. Reporting runs inside Guarded, while the caller's own callbacks run outside
 * it.
 */
#include "mediation/bridge/analytics/MediationAnalyticApi.h"

#include <exception>
#include <functional>
#include <type_traits>

#include "engine/core/Debug.h"
#include "mediation/api/VesmerMediation.h"
#include "mediation/api/ads/AbsBannerAd.h"
#include "mediation/api/ads/AbsFullScreenAd.h"
#include "mediation/bridge/analytics/AnalyticsEventHandler.h"
#include "mediation/bridge/analytics/Guarded.h"
#include "mediation/engine/core/Mediation.h"
#include "mediation/engine/log/L.h"
#include "mediation/engine/utils/GameTime.h"

namespace Tarnwick::Extension::Analytics {

using Core::GameTime;
using Core::L;
using Core::MediationAdPtr;
using Core::Api::RequestParameterPtr;
using Core::Api::SessionCallback;
using Tarnwick::Api::AdFormat;

namespace {

bool IsBanner(const Core::IMediationAd& ad) {
    // An ad without request parameters counts as not a banner. Its show is then reported from the
    // call-show event, and CallShowBannerEveryTime skips it, so the two paths do not both report
    // one show.
    const auto reqParam = ad.ReqParam();
    return reqParam && reqParam->AdFormat == AdFormat::Banner;
}

// Handlers live in the ad's own events, so they hold the ad weakly.
template <typename... Args>
std::function<void(Args...)> OnAd(const MediationAdPtr& ad,
                                  std::type_identity_t<std::function<void(const MediationAdPtr&, Args...)>> step) {
    // A strong pointer stored in the ad's own event would form a cycle and keep the ad alive.
    // `step` is a non-deduced parameter, so a plain lambda converts to it and callers name the
    // event's argument types themselves, as in OnAd<Core::AdErrorPtr>.
    std::weak_ptr<Core::IMediationAd> weak = ad;
    return [weak, step = std::move(step)](Args... args) {
        // Holds the ad for the length of the step; an event that fires after the ad is gone is
        // dropped.
        auto live = weak.lock();
        if (!live) return;
        Guarded([&] { step(live, args...); });
    };
}

void TraceDo(const MediationAdPtr& ad, const std::string& behavior, const Tarnwick::Api::AdValue* adValue = nullptr,
             const Core::IAdErrorClient* errorClient = nullptr) {
    // The locals own both objects while the log call works with their raw pointers.
    const auto reqParam = ad->ReqParam();
    const auto adParam = ad->AdParam();
    L::Do("Out", behavior, reqParam.get(), adParam.get(), ad->GetValue(), adValue, errorClient);
}

}  // namespace

IEventHandler& MediationAnalyticApi::Handler() {
    // Built on first use and then shared by all decorators, including one made for a new
    // mediation.
    static AnalyticsEventHandler handler;
    return handler;
}

void MediationAnalyticApi::Proxy() {
    auto& mediation = Core::Mediation::Instance();
    // Keeps a repeated call from stacking a second decorator on the first, which would report each
    // load twice.
    if (std::dynamic_pointer_cast<MediationAnalyticApi>(mediation.ApiPtr())) return;
    mediation.SetApiDelegate(std::make_shared<MediationAnalyticApi>());
}

std::shared_ptr<MediationAnalyticApi> MediationAnalyticApi::AdAnalyticApi() {
    auto* mediation = Core::Mediation::Current();
    // Also null when the API in force is of another type, since the cast then fails.
    return mediation ? std::dynamic_pointer_cast<MediationAnalyticApi>(mediation->ApiPtr()) : nullptr;
}

SessionCallback MediationAnalyticApi::WrapSessionCallback(const RequestParameterPtr& reqParam,
                                                          SessionCallback onSessionCallback) {
    // The clock starts when the callback is wrapped, so wrap right before handing the load on.
    // Wrapped at 1000 and answered at 3500, the load reports a cost of 2500.
    const auto requestTime = GameTime::GetTimestamps();
    return [reqParam, requestTime, onSessionCallback = std::move(onSessionCallback)](const Core::SessionResult& result) {
        Guarded([&] {
            const auto costTime = GameTime::GetTimestamps() - requestTime;
            if (result.Success()) {
                Handler().OnAdLoaded(result.GetResult(), costTime);
            } else {
                // A failed result brings no ad to read the request from, so the captured
                // `reqParam` is passed instead.
                Handler().OnAdLoadFailed(reqParam, costTime, result.GetError());
            }
        });
        // Runs even if the reporting above threw, and stays outside Guarded so that an exception
        // of the caller's is not swallowed as an analytics fault.
        if (onSessionCallback) onSessionCallback(result);
    };
}

void MediationAnalyticApi::LoadBanner(const std::shared_ptr<Core::Api::BannerRequestParameter>& reqParam,
                                      Core::Api::SingleLoadedHandler onRawSingleLoadedEvent,
                                      Core::Api::SingleLoadedHandler onSingleLoadedEvent,
                                      SessionCallback onSessionCallback) {
    // Reported before the load is handed on, so the request event comes first even if the result
    // arrives within the call.
    Guarded([&] { Handler().OnAdRequest(reqParam); });
    auto wrapped = WrapSessionCallback(reqParam, std::move(onSessionCallback));
    OriginApi().LoadBanner(reqParam, std::move(onRawSingleLoadedEvent), std::move(onSingleLoadedEvent),
                           std::move(wrapped));
}

void MediationAnalyticApi::LoadInterstitial(const RequestParameterPtr& reqParam,
                                            Core::Api::SingleLoadedHandler onSingleLoadedEvent,
                                            SessionCallback onSessionCallback) {
    Guarded([&] { Handler().OnAdRequest(reqParam); });
    auto wrapped = WrapSessionCallback(reqParam, std::move(onSessionCallback));
    OriginApi().LoadInterstitial(reqParam, std::move(onSingleLoadedEvent), std::move(wrapped));
}

void MediationAnalyticApi::LoadReward(const RequestParameterPtr& reqParam,
                                      Core::Api::SingleLoadedHandler onSingleLoadedEvent,
                                      SessionCallback onSessionCallback) {
    Guarded([&] { Handler().OnAdRequest(reqParam); });
    auto wrapped = WrapSessionCallback(reqParam, std::move(onSessionCallback));
    OriginApi().LoadReward(reqParam, std::move(onSingleLoadedEvent), std::move(wrapped));
}

void MediationAnalyticApi::CallLoadAdEventSingle(AdFormat adFormat) {
    Guarded([&] { Handler().OnLoadAdSingle(adFormat); });
}

void MediationAnalyticApi::CallFullScreenTriggerEvent(const std::string& cacheInfo, bool requesting,
                                                      const std::shared_ptr<Core::TriggerData>& triggerData,
                                                      const MediationAdPtr& ad) {
    // The trigger is reported even when no ad is ready; with a null `ad` the tracking below does
    // nothing.
    Guarded([&] { Handler().OnFullScreenTrigger(cacheInfo, requesting, triggerData, ad); });
    TrackAdBehaviorOnCallShow(ad);
}

void MediationAnalyticApi::CallShowBanner(const MediationAdPtr& ad) { TrackAdBehaviorOnCallShow(ad); }

void MediationAnalyticApi::CallShowBannerEveryTime(const MediationAdPtr& ad) {
    // Other formats are left out because their show is already reported from the call-show event.
    if (!ad || !IsBanner(*ad)) return;
    Guarded([&] { Handler().OnAdShow(ad); });
}

void MediationAnalyticApi::TrackAdBehaviorOnCallShow(const MediationAdPtr& ad) {
    if (!ad) return;
    // std::function copies its captures, so the flag is shared to stay one flag across copies. It
    // belongs to this registration, not to the ad: registering the same ad again brings a new flag
    // and a second set of reports.
    auto ran = std::make_shared<bool>(false);
    ad->OnCallShowMethodEvent().Add(OnAd<>(ad, [ran](const MediationAdPtr& shown) {
        // The call-show event can fire more than once, as for a banner shown again. Without this
        // check each firing would subscribe again, and one click would then be reported several
        // times.
        if (*ran) return;
        *ran = true;
        // Banners report each show through CallShowBannerEveryTime.
        if (!IsBanner(*shown)) Handler().OnAdShow(shown);
        // The content events are a separate interface, so an ad that does not implement it gives
        // null and is skipped.
        if (auto* content = dynamic_cast<Core::IAdContentEvents*>(shown.get())) {
            content->AddAdImpressionEvent(OnAd<>(shown, [](const MediationAdPtr& ad) { Handler().OnAdImpression(ad); }));
            content->AddAdClickedEvent(OnAd<>(shown, [](const MediationAdPtr& ad) {
                Handler().OnAdClick(ad);
                // Passes the click on to the public API's event too, after the analytics have seen
                // it.
                Tarnwick::Api::VesmerMediation::Instance().AdClickedEvent(ad);
            }));
            content->AddAdPaidEvent(OnAd<const Tarnwick::Api::AdValue&, const Core::ExtraParamsPtr&>(
                shown, [](const MediationAdPtr& ad, const Tarnwick::Api::AdValue& value,
                          const Core::ExtraParamsPtr& extraParams) { Handler().OnAdPaid(ad, value, extraParams); }));
        }
        if (auto* fullScreen = dynamic_cast<Core::AbsFullScreenAd*>(shown.get())) {
            fullScreen->AddAdFailedToShowEvent(OnAd<Core::AdErrorPtr>(
                shown, [](const MediationAdPtr& ad, Core::AdErrorPtr error) { Handler().OnAdDisplayFailed(ad, error); }));
            const auto reqParam = shown->ReqParam();
            if (reqParam && reqParam->AdFormat == AdFormat::Reward) {
                // Shared by the reward and close handlers, and read only at close: reward then
                // close reports true, close without a reward reports false.
                auto rewarded = std::make_shared<bool>(false);
                // Captures just the flag and not the ad, so it needs no weak wrapper.
                fullScreen->AddUserEarnedRewardEvent(
                    [rewarded](const Core::Reward&) { *rewarded = true; });
                fullScreen->AddAdClosedEvent(OnAd<>(
                    shown, [rewarded](const MediationAdPtr& ad) { Handler().OnRewardOver(ad, *rewarded); }));
            } else {
                // Taken by interstitials and also by full-screen ads without request parameters.
                fullScreen->AddAdClosedEvent(OnAd<>(shown, [](const MediationAdPtr& ad) { Handler().OnAdClose(ad); }));
            }
        }
    }));
    // Tracing has its own handler and flag, so a fault in the reporting above does not stop it.
    LogAdBehaviorOnCallShow(ad);
}

void MediationAnalyticApi::LogAdBehaviorOnCallShow(const MediationAdPtr& ad) {
    // Checked once, at registration: switching the log on later does not add tracing to an ad
    // already registered.
    if (!ad || !L::ShowLog()) return;
    auto ran = std::make_shared<bool>(false);
    ad->OnCallShowMethodEvent().Add(OnAd<>(ad, [ran](const MediationAdPtr& shown) {
        // As with the reporting, subscribes on the first call only, so that a repeated show does
        // not double the trace lines.
        if (*ran) return;
        *ran = true;
        TraceDo(shown, "CallShowAd");
        if (auto* content = dynamic_cast<Core::IAdContentEvents*>(shown.get())) {
            content->AddAdPaidEvent(OnAd<const Tarnwick::Api::AdValue&, const Core::ExtraParamsPtr&>(
                shown, [](const MediationAdPtr& ad, const Tarnwick::Api::AdValue& value, const Core::ExtraParamsPtr&) {
                    TraceDo(ad, "OnAdPaid", &value);
                }));
            content->AddAdImpressionEvent(OnAd<>(shown, [](const MediationAdPtr& ad) { TraceDo(ad, "OnAdImpression"); }));
            content->AddAdClickedEvent(OnAd<>(shown, [](const MediationAdPtr& ad) { TraceDo(ad, "OnAdClicked"); }));
        }
        // Detail opened and closed are traced for banners only and have no matching analytics
        // event here.
        if (auto* banner = dynamic_cast<Core::AbsBannerAd*>(shown.get())) {
            banner->AddAdDetailOpenedEvent(OnAd<>(shown, [](const MediationAdPtr& ad) { TraceDo(ad, "OnAdDetailOpened"); }));
            banner->AddAdDetailClosedEvent(OnAd<>(shown, [](const MediationAdPtr& ad) { TraceDo(ad, "OnAdDetailClose"); }));
        }
        if (auto* fullScreen = dynamic_cast<Core::AbsFullScreenAd*>(shown.get())) {
            fullScreen->AddAdFailedToShowEvent(OnAd<Core::AdErrorPtr>(shown, [](const MediationAdPtr& ad, Core::AdErrorPtr error) {
                // The null fills the ad value's place, as a failed show has an error but no paid
                // value.
                TraceDo(ad, "OnAdFailedToShow", nullptr, error.get());
            }));
            fullScreen->AddAdClosedEvent(OnAd<>(shown, [](const MediationAdPtr& ad) { TraceDo(ad, "OnAdClosed"); }));
            // Goes through OnAd, unlike the reward flag above, because the trace line needs the ad
            // itself.
            fullScreen->AddUserEarnedRewardEvent(
                OnAd<const Core::Reward&>(shown, [](const MediationAdPtr& ad, const Core::Reward&) {
                    TraceDo(ad, "OnUserEarnedReward");
                }));
        }
    }));
}

}  // namespace Tarnwick::Extension::Analytics
