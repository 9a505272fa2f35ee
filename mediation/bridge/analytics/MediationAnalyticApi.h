#pragma once
#include <memory>
#include <string>

#include "mediation/api/internal/MergeMediationApi.h"
#include "mediation/bridge/analytics/IEventHandler.h"

namespace Tarnwick::Extension::Analytics {

// Sits in front of the mediation's internal API and in every ad's show path
// and tells the event handler when each ad event happens. A fault of the
// analytics is logged and never reaches the load or the show. Main thread.
class MediationAnalyticApi : public Core::Api::MergeMediationApi {
public:
    // The process's handler: an AnalyticsEventHandler.
    static IEventHandler& Handler();
    // Makes a decorator over the mediation's API in force its API delegate,
    // unless one already is. One per mediation instance, so a mediation made
    // anew (tests) gets one over its own API.
    static void Proxy();
    // The decorator in force, or null before Proxy.
    static std::shared_ptr<MediationAnalyticApi> AdAnalyticApi();

    void LoadBanner(const std::shared_ptr<Core::Api::BannerRequestParameter>& reqParam,
                    Core::Api::SingleLoadedHandler onRawSingleLoadedEvent,
                    Core::Api::SingleLoadedHandler onSingleLoadedEvent,
                    Core::Api::SessionCallback onSessionCallback) override;
    void LoadInterstitial(const Core::Api::RequestParameterPtr& reqParam,
                          Core::Api::SingleLoadedHandler onSingleLoadedEvent,
                          Core::Api::SessionCallback onSessionCallback) override;
    void LoadReward(const Core::Api::RequestParameterPtr& reqParam, Core::Api::SingleLoadedHandler onSingleLoadedEvent,
                    Core::Api::SessionCallback onSessionCallback) override;

    // At the start of each single load attempt of a loader.
    static void CallLoadAdEventSingle(Tarnwick::Api::AdFormat adFormat);
    // On every full-screen trigger, with the ad about to be shown or none.
    static void CallFullScreenTriggerEvent(const std::string& cacheInfo, bool requesting,
                                           const std::shared_ptr<Core::TriggerData>& triggerData,
                                           const Core::MediationAdPtr& ad);
    // A banner's first show, just before its call-show event.
    static void CallShowBanner(const Core::MediationAdPtr& ad);
    // Every show of a banner.
    static void CallShowBannerEveryTime(const Core::MediationAdPtr& ad);

private:
    static Core::Api::SessionCallback WrapSessionCallback(const Core::Api::RequestParameterPtr& reqParam,
                                                          Core::Api::SessionCallback onSessionCallback);
    static void TrackAdBehaviorOnCallShow(const Core::MediationAdPtr& ad);
    static void LogAdBehaviorOnCallShow(const Core::MediationAdPtr& ad);
};

}  // namespace Tarnwick::Extension::Analytics
