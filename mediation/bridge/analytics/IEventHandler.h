/*
 * Receives each step of an ad's life so that it can become an analytics event;
 * MediationAnalyticApi makes the calls and AnalyticsEventHandler implements them. A load goes from
 * request to loaded or failed, a show from trigger through show, impression, click and paid to its
 * close. MediationAnalyticApi makes its calls inside Guarded, so an exception thrown by an
 * implementation is logged there and does not stop the ad's flow.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "analytics/events/MediationAdEvents.h"
#include "mediation/api/ads/IMediationAd.h"
#include "mediation/api/internal/RequestParameter.h"
#include "mediation/engine/results/IAdErrorClient.h"

namespace Tarnwick::Core {
// Passed only through shared_ptr here, so the incomplete types are enough.
class TriggerData;
class ExtraParams;
}  // namespace Tarnwick::Core

namespace Tarnwick::Extension::Analytics {

// The ad life cycle as analytics events, one operation per step.
class IEventHandler {
public:
    virtual ~IEventHandler() = default;
    virtual void OnLoadAdSingle(Tarnwick::Api::AdFormat adFormat) = 0;
    virtual void OnAdRequest(const Core::Api::RequestParameterPtr& reqParam) = 0;
    // `costTime` runs from just before the load is handed on until its session result.
    virtual void OnAdLoaded(const Core::MediationAdPtr& ad, std::int64_t costTime) = 0;
    virtual void OnAdLoadFailed(const Core::Api::RequestParameterPtr& reqParam, std::int64_t costTime,
                                const Core::AdErrorPtr& errorClient) = 0;
    // `cacheInfo` is "<first level>_<second level>" of the format's cache.
    virtual void OnFullScreenTrigger(const std::string& cacheInfo, bool requesting,
                                     const std::shared_ptr<Core::TriggerData>& triggerData,
                                     const Core::MediationAdPtr& ad) = 0;
    virtual void OnAdShow(const Core::MediationAdPtr& ad) = 0;
    virtual void OnAdDisplayFailed(const Core::MediationAdPtr& ad, const Core::AdErrorPtr& errorClient) = 0;
    virtual void OnAdImpression(const Core::MediationAdPtr& ad) = 0;
    virtual void OnAdClick(const Core::MediationAdPtr& ad) = 0;
    virtual void OnAdPaid(const Core::MediationAdPtr& ad, const Tarnwick::Api::AdValue& adValue,
                          const std::shared_ptr<const Core::ExtraParams>& extraParams) = 0;
    // Called at the close of a rewarded ad in place of OnAdClose; `hadGotReward` is true when the
    // reward came before the close.
    virtual void OnRewardOver(const Core::MediationAdPtr& ad, bool hadGotReward) = 0;
    virtual void OnAdClose(const Core::MediationAdPtr& ad) = 0;
};

}  // namespace Tarnwick::Extension::Analytics
