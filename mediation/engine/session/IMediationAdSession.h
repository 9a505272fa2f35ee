#pragma once
#include "engine/core/Event.h"
#include "mediation/api/ads/IMediationAd.h"
#include "mediation/engine/results/SessionResult.h"

namespace Tarnwick::Core {

// One load call: it runs a decision logic and relays what it reports.
class IMediationAdSession {
public:
    virtual ~IMediationAdSession() = default;
    virtual engine::Event<MediationAdPtr>& OnRawSingleLoadedEvent() = 0;
    virtual engine::Event<MediationAdPtr>& OnSingleLoadedEvent() = 0;
    virtual engine::Event<SessionResult>& OnSessionCallback() = 0;
    // Both return at once; the logic starts or stops on the main thread.
    virtual void Open() = 0;
    virtual void Close() = 0;
};

}  // namespace Tarnwick::Core
