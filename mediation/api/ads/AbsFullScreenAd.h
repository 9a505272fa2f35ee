#pragma once
#include <functional>

#include "mediation/api/ads/IAdContentEvents.h"
#include "mediation/api/ads/MediationAd.h"

namespace Tarnwick::Core {

// A full-screen ad and what its show reports besides the content events.
class AbsFullScreenAd : public MediationAd, public IAdContentEvents {
public:
    using ErrorHandler = std::function<void(AdErrorPtr)>;
    using RewardHandler = std::function<void(const Reward&)>;

    using MediationAd::MediationAd;

    virtual engine::EventHandle AddAdFailedToShowEvent(ErrorHandler handler) = 0;
    virtual void DeleteAdFailedToShowEvent(engine::EventHandle handle) = 0;
    virtual engine::EventHandle AddAdClosedEvent(NoticeHandler handler) = 0;
    virtual void DeleteAdClosedEvent(engine::EventHandle handle) = 0;
    virtual engine::EventHandle AddUserEarnedRewardEvent(RewardHandler handler) = 0;
    virtual void DeleteUserEarnedRewardEvent(engine::EventHandle handle) = 0;

    // A full-screen ad hides itself when it closes.
    void Hide() override {}
};

}  // namespace Tarnwick::Core
