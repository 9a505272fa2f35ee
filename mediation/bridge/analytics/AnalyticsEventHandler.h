#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "core/analysis/EventParameter.h"
#include "mediation/api/Platform.h"
#include "mediation/bridge/analytics/IEventHandler.h"

namespace Tarnwick::Extension::Analytics {

// When a format last started a single load, was triggered and made an
// impression (GameTime milliseconds; 0 for not yet).
struct AdLastActionTime {
    std::int64_t LastReqTime = 0;
    std::int64_t LastTriggerTime = 0;
    std::int64_t LastImpTime = 0;
};

// Builds the ad life-cycle events: names, keys, value types and order.
// Holds no state of its own; the last-action times are shared by every
// placement of a format for the process. Main thread.
class AnalyticsEventHandler : public IEventHandler {
public:
    using Parameters = std::vector<Corvelle::Analysis::EventParameter>;
    // (platform, higher unit id, higher value, lower unit id, lower value);
    // a missing neighbour is (none, -1).
    using BiCallback = std::function<void(Tarnwick::Api::Platform, const std::optional<std::string>&, double,
                                          const std::optional<std::string>&, double)>;

    static constexpr std::int64_t SdkVersionCode = 2235;
    static constexpr const char* SdkVersionName = "7.9.2";

    // Names of the actions after a trigger, which carry the network and the
    // game's extra parameters.
    static const std::regex& EventNameAfterTriggerRegex();
    static std::map<Tarnwick::Api::AdFormat, AdLastActionTime>& AdLastActionTimeDict();
    // Every last-action time back to 0 (a new run).
    static void Reset();

    // "<format>_ad_<action>"; a rewarded "display_failed" is
    // "display_faile". Throws std::invalid_argument "The adFormat [<name>]
    // is not support." for a format outside the three.
    static std::string GenerateEventName(Tarnwick::Api::AdFormat adFormat, const std::string& action);
    // Appends the common tail (request, ad, app and version) to the event's
    // own parameters and sends it.
    static void SendEvent(const std::string& eventName, const Core::Api::RequestParameterPtr& reqParam,
                          const Core::MediationAdPtr& ad, Parameters parameters);

    // The value neighbours of a Meta or AdMob ad of a CsV10 or CsV11 load;
    // nothing for other modes and networks.
    static void OnBiAdEvent(const Core::MediationAdPtr& ad, const BiCallback& callback);
    // The Meta impression's estimated revenue in micro-units (from the
    // neighbours' values, else the unit's eCPM), rounded half to even.
    static std::int64_t EstimateFbRevenue(double higherValue, double lowerValue, double unitEcpm);

    void OnLoadAdSingle(Tarnwick::Api::AdFormat adFormat) override;
    void OnAdRequest(const Core::Api::RequestParameterPtr& reqParam) override;
    void OnAdLoaded(const Core::MediationAdPtr& ad, std::int64_t costTime) override;
    void OnAdLoadFailed(const Core::Api::RequestParameterPtr& reqParam, std::int64_t costTime,
                        const Core::AdErrorPtr& errorClient) override;
    void OnFullScreenTrigger(const std::string& cacheInfo, bool requesting,
                             const std::shared_ptr<Core::TriggerData>& triggerData,
                             const Core::MediationAdPtr& ad) override;
    void OnAdShow(const Core::MediationAdPtr& ad) override;
    void OnAdDisplayFailed(const Core::MediationAdPtr& ad, const Core::AdErrorPtr& errorClient) override;
    void OnAdImpression(const Core::MediationAdPtr& ad) override;
    void OnAdClick(const Core::MediationAdPtr& ad) override;
    void OnAdPaid(const Core::MediationAdPtr& ad, const Tarnwick::Api::AdValue& adValue,
                  const std::shared_ptr<const Core::ExtraParams>& extraParams) override;
    void OnRewardOver(const Core::MediationAdPtr& ad, bool hadGotReward) override;
    void OnAdClose(const Core::MediationAdPtr& ad) override;

private:
    // The public revenue event of a Meta impression, which Meta does not
    // report itself.
    static void OnUacCalled4FBBid(const Core::MediationAdPtr& ad, double higherValue, double lowerValue);
};

}  // namespace Tarnwick::Extension::Analytics
