#pragma once
#include <memory>
#include <string>

#include "analytics/events/MediationAdEvents.h"
#include "mediation/api/ads/IPluginAd.h"
#include "mediation/engine/results/IAdErrorClient.h"

namespace Tarnwick::Core {

class ExtraParams;
struct Reward;

// A paid notice's extras; none when the plug-in sent none.
using ExtraParamsPtr = std::shared_ptr<const ExtraParams>;

// A load's outcome, for a listener of a single client's unit.
class ILoadCallback {
public:
    virtual ~ILoadCallback() = default;
    virtual void OnLoadSuccess(const PluginAdPtr& pluginAd) = 0;
    virtual void OnLoadFailed(const AdErrorPtr& error) = 0;
};

// What a shown full-screen ad of a single client's unit reports.
class IFullScreenCallback {
public:
    virtual ~IFullScreenCallback() = default;
    virtual void OnAdFailedToShow(const AdErrorPtr& error) = 0;
    virtual void OnAdPaid(const Tarnwick::Api::AdValue& value, const ExtraParamsPtr& extraParams) = 0;
    virtual void OnAdImpression() = 0;
    virtual void OnAdClicked() = 0;
    virtual void OnAdClosed() = 0;
    virtual void OnUserEarnedReward(const Reward& reward) = 0;
};

// What a shown banner of a single client's unit reports.
class IBannerCallback {
public:
    virtual ~IBannerCallback() = default;
    virtual void OnAdPaid(const Tarnwick::Api::AdValue& value, const ExtraParamsPtr& extraParams) = 0;
    virtual void OnAdImpression() = 0;
    virtual void OnAdClicked() = 0;
    virtual void OnAdDetailOpened() = 0;
    virtual void OnAdDetailClosed() = 0;
};

// The registrations of a client shared by every request of its format key:
// load listeners and show watchers, per unit id. Main thread. A registered
// object is held until it is removed or its outcome has been delivered.
template <typename T>
class ISingleClient {
public:
    virtual ~ISingleClient() = default;
    virtual void SetLoadCallback(const std::string& unitId, std::shared_ptr<ILoadCallback> callback) = 0;
    virtual void StopLoad(const std::string& unitId, const std::shared_ptr<ILoadCallback>& callback) = 0;
    virtual void StartWatch(const std::string& unitId, std::shared_ptr<T> callback) = 0;
    virtual void StopWatch(const std::string& unitId, const std::shared_ptr<T>& callback) = 0;
};

}  // namespace Tarnwick::Core
