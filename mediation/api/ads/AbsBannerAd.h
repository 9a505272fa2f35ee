#pragma once
#include "mediation/api/ads/IAdContentEvents.h"
#include "mediation/api/ads/MediationAd.h"

namespace Tarnwick::Core {

// A banner and what it reports while shown besides the content events.
class AbsBannerAd : public MediationAd, public IAdContentEvents {
public:
    using MediationAd::MediationAd;

    virtual engine::EventHandle AddAdDetailOpenedEvent(NoticeHandler handler) = 0;
    virtual void DeleteAdDetailOpenedEvent(engine::EventHandle handle) = 0;
    virtual engine::EventHandle AddAdDetailClosedEvent(NoticeHandler handler) = 0;
    virtual void DeleteAdDetailClosedEvent(engine::EventHandle handle) = 0;

    void Hide() override {
        if (AdClient()) AdClient()->Hide(UnitId());
    }
};

}  // namespace Tarnwick::Core
