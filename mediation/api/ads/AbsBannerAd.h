#pragma once
#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "mediation/api/ads/MediationAd.h"
#include "mediation/api/clients/ClientCallbacks.h"

namespace Tarnwick::Core {

// A banner and what it reports while shown; Add and Delete as for
// full-screen ads.
class AbsBannerAd : public MediationAd {
public:
    using PaidHandler = std::function<void(const Tarnwick::Api::AdValue&, const ExtraParamsPtr&)>;
    using NoticeHandler = std::function<void()>;

    using MediationAd::MediationAd;

    virtual engine::EventHandle AddAdPaidEvent(PaidHandler handler) = 0;
    virtual void DeleteAdPaidEvent(engine::EventHandle handle) = 0;
    virtual engine::EventHandle AddAdImpressionEvent(NoticeHandler handler) = 0;
    virtual void DeleteAdImpressionEvent(engine::EventHandle handle) = 0;
    virtual engine::EventHandle AddAdClickedEvent(NoticeHandler handler) = 0;
    virtual void DeleteAdClickedEvent(engine::EventHandle handle) = 0;
    virtual engine::EventHandle AddAdDetailOpenedEvent(NoticeHandler handler) = 0;
    virtual void DeleteAdDetailOpenedEvent(engine::EventHandle handle) = 0;
    virtual engine::EventHandle AddAdDetailClosedEvent(NoticeHandler handler) = 0;
    virtual void DeleteAdDetailClosedEvent(engine::EventHandle handle) = 0;

    void Hide() override {
        if (AdClient()) AdClient()->Hide(UnitId());
    }
};

}  // namespace Tarnwick::Core
