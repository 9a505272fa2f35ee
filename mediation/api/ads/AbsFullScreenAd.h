#pragma once
#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "mediation/api/ads/MediationAd.h"
#include "mediation/api/clients/ClientCallbacks.h"

namespace Tarnwick::Core {

// A full-screen ad and what its show reports. Each Add gives the handle that
// the matching Delete takes back; a single ad keeps the handlers itself, a
// times ad hands them to its client's events.
class AbsFullScreenAd : public MediationAd {
public:
    using ErrorHandler = std::function<void(AdErrorPtr)>;
    using PaidHandler = std::function<void(const Tarnwick::Api::AdValue&, const ExtraParamsPtr&)>;
    using NoticeHandler = std::function<void()>;
    using RewardHandler = std::function<void(const Reward&)>;

    using MediationAd::MediationAd;

    virtual engine::EventHandle AddAdFailedToShowEvent(ErrorHandler handler) = 0;
    virtual void DeleteAdFailedToShowEvent(engine::EventHandle handle) = 0;
    virtual engine::EventHandle AddAdPaidEvent(PaidHandler handler) = 0;
    virtual void DeleteAdPaidEvent(engine::EventHandle handle) = 0;
    virtual engine::EventHandle AddAdImpressionEvent(NoticeHandler handler) = 0;
    virtual void DeleteAdImpressionEvent(engine::EventHandle handle) = 0;
    virtual engine::EventHandle AddAdClickedEvent(NoticeHandler handler) = 0;
    virtual void DeleteAdClickedEvent(engine::EventHandle handle) = 0;
    virtual engine::EventHandle AddAdClosedEvent(NoticeHandler handler) = 0;
    virtual void DeleteAdClosedEvent(engine::EventHandle handle) = 0;
    virtual engine::EventHandle AddUserEarnedRewardEvent(RewardHandler handler) = 0;
    virtual void DeleteUserEarnedRewardEvent(engine::EventHandle handle) = 0;

    // A full-screen ad hides itself when it closes.
    void Hide() override {}
};

}  // namespace Tarnwick::Core
