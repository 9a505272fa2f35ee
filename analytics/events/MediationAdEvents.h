#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Event.h"

// What the analytics side reads of the mediation's ads, in the mediation's
// own namespace. The mediation's public face (a later layer) raises its ad
// notifications through the events below, so the listeners here need not
// know it.
namespace Tarnwick::Api {

enum class AdFormat { UnKnown = -1, Banner = 0, Interstitial = 1, Reward = 2 };
// The member's name ("Banner"); the number for a value outside the enumeration.
std::string ToString(AdFormat format);

struct AdValue {
    // Micro-units of the currency.
    std::int64_t Value = 0;
    std::string CurrencyCode;

    // "Value: 1500, CurrencyCode: USD".
    std::string ToString() const;
};

struct AdInfo {
    Api::AdFormat AdFormat = Api::AdFormat::UnKnown;
    Api::AdValue AdValue;
    std::int32_t Platform = 0;
    std::string UnitId;
    std::string PlacementName;
    std::int32_t NetworkId = 0;
    std::string NetworkName;
};

}  // namespace Tarnwick::Api

namespace Corvelle::Analysis {

// An ad notification whose handlers each run in their own try: one that
// throws ends only its own work for that ad, and is logged.
class AdInfoEvent {
public:
    using Handler = std::function<void(const Tarnwick::Api::AdInfo*)>;
    engine::EventHandle Add(Handler handler);
    void Remove(engine::EventHandle handle);
    // `info` may be null (a load that reports nothing).
    void Invoke(const Tarnwick::Api::AdInfo* info) const;
    std::size_t Count() const { return event_.Count(); }

private:
    engine::Event<const Tarnwick::Api::AdInfo*> event_;
};

// The two ad notifications of the mediation's facade.
class MediationAdEvents {
public:
    static MediationAdEvents& Instance();
    // The winning ad of a load has loaded.
    AdInfoEvent OnWinnerAdLoadedEvent;
    // One paid impression; raised on the main thread.
    AdInfoEvent OnAdRevenuePaidEvent;
};

}  // namespace Corvelle::Analysis
