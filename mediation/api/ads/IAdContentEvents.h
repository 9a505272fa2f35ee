#pragma once
#include <functional>

#include "analytics/events/MediationAdEvents.h"
#include "engine/core/Event.h"
#include "mediation/api/clients/ClientCallbacks.h"

namespace Tarnwick::Core {

// What every shown ad reports, full screen or banner. Each Add gives the
// handle that the matching Delete takes back.
class IAdContentEvents {
public:
    using PaidHandler = std::function<void(const Tarnwick::Api::AdValue&, const ExtraParamsPtr&)>;
    using NoticeHandler = std::function<void()>;

    virtual ~IAdContentEvents() = default;
    virtual engine::EventHandle AddAdPaidEvent(PaidHandler handler) = 0;
    virtual void DeleteAdPaidEvent(engine::EventHandle handle) = 0;
    virtual engine::EventHandle AddAdImpressionEvent(NoticeHandler handler) = 0;
    virtual void DeleteAdImpressionEvent(engine::EventHandle handle) = 0;
    virtual engine::EventHandle AddAdClickedEvent(NoticeHandler handler) = 0;
    virtual void DeleteAdClickedEvent(engine::EventHandle handle) = 0;
};

}  // namespace Tarnwick::Core
