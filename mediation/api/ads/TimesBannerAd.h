/*
 * Places the detail opened and closed handlers directly on the client's events through AddTo and
 * RemoveFrom, so the ad stores no handlers of its own. Without a client, adding returns handle 0
 * and removing does nothing.
 */
#pragma once
#include "mediation/api/ads/AbsBannerAd.h"
#include "mediation/api/ads/TimesAd.h"
#include "mediation/api/clients/ClientKinds.h"

namespace Tarnwick::Core {

// A banner of a times client.
class TimesBannerAd : public TimesAd<AbsBannerAd, IBannerClient> {
public:
    using TimesAd::TimesAd;

    engine::EventHandle AddAdDetailOpenedEvent(NoticeHandler handler) override {
        return AddTo(&IBannerClient::OnAdDetailOpenedEvent, std::move(handler));
    }
    void DeleteAdDetailOpenedEvent(engine::EventHandle handle) override {
        RemoveFrom(&IBannerClient::OnAdDetailOpenedEvent, handle);
    }
    engine::EventHandle AddAdDetailClosedEvent(NoticeHandler handler) override {
        return AddTo(&IBannerClient::OnAdDetailClosedEvent, std::move(handler));
    }
    void DeleteAdDetailClosedEvent(engine::EventHandle handle) override {
        RemoveFrom(&IBannerClient::OnAdDetailClosedEvent, handle);
    }
};

}  // namespace Tarnwick::Core
