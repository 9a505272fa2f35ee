#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/events/MediationAdEvents.h"
#include "core/analysis/EventParameter.h"
#include "mediation/api/Platform.h"
#include "mediation/api/ads/IPluginAd.h"
#include "mediation/api/internal/AdParameter.h"
#include "mediation/api/internal/RequestParameter.h"
#include "mediation/engine/results/IAdErrorClient.h"

namespace Tarnwick::Core {

using EventParameterList = std::vector<Corvelle::Analysis::EventParameter>;

// Where the latency events go: each list, in order, as one event.
class ILoadLatencyEventHandler {
public:
    virtual ~ILoadLatencyEventHandler() = default;
    virtual void SendLatencyEvent(const std::vector<EventParameterList>& parameterLists) = 0;
};

// One unit request as the tracker keeps it.
struct LoadLatencyInfo {
    std::string UnitId;  // the requested unit id
    Tarnwick::Api::AdFormat AdFormat = Tarnwick::Api::AdFormat::UnKnown;
    Tarnwick::Api::Platform Platform = Tarnwick::Api::Platform::CoreFramework;
    std::string RequestId;
};

// Turns the per-network load latencies that AppLovin reports for a unit
// into analytics events. One per ad client; main thread.
class LoadLatencyEventHelper {
public:
    explicit LoadLatencyEventHelper(std::shared_ptr<ILoadLatencyEventHandler> handler)
        : _loadLatencyEventHandler(std::move(handler)) {}

    void OnInstantUpdate(const Api::RequestParameter& reqParam, const Api::AdParameter& adParam);
    // A full-screen fill is reported once per ad id for the process;
    // banners on every load.
    void OnAdLoaded(const std::string& unitId, const PluginAdPtr& pluginAd);
    void OnAdFailedToLoad(const std::string& unitId, const IAdErrorClient& errorClient);

    // The parameter lists of a latency text: 16 networks a list, each list
    // closed by the unit's three common parameters, never an empty one.
    // None unless the platform is AppLovin or when the text is not a JSON
    // array of objects; an entry lacking one of its four keys throws
    // std::out_of_range.
    static std::optional<std::vector<EventParameterList>> TransformLatencyEvent(const LoadLatencyInfo& info,
                                                                                const std::optional<std::string>& loadLatencyStr);

    // Forgets the ad ids already sent (a new run).
    static void Reset();

private:
    void Send(const std::string& unitId, const std::optional<std::string>& loadLatency);

    std::map<std::string, LoadLatencyInfo> _unitIdToRequestIdDict;
    std::shared_ptr<ILoadLatencyEventHandler> _loadLatencyEventHandler;
    Tarnwick::Api::Platform _platform = Tarnwick::Api::Platform::CoreFramework;
};

}  // namespace Tarnwick::Core
