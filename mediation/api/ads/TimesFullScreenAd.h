/*
 * Places the failed-to-show, closed and reward handlers directly on the client's events by passing
 * the matching event member to AddTo and RemoveFrom. A handle therefore belongs to the client's
 * event and must be removed through the Delete method that pairs with its Add. With no client,
 * adding returns 0 and drops the handler.
 */
#pragma once
#include "mediation/api/ads/AbsFullScreenAd.h"
#include "mediation/api/ads/TimesAd.h"
#include "mediation/api/clients/ClientKinds.h"

namespace Tarnwick::Core {

// A full-screen ad of a times client.
class TimesFullScreenAd : public TimesAd<AbsFullScreenAd, IFullScreenClient> {
public:
    using TimesAd::TimesAd;

    engine::EventHandle AddAdFailedToShowEvent(ErrorHandler handler) override {
        return AddTo(&IFullScreenClient::OnAdFailedToShowEvent, std::move(handler));
    }
    void DeleteAdFailedToShowEvent(engine::EventHandle handle) override {
        RemoveFrom(&IFullScreenClient::OnAdFailedToShowEvent, handle);
    }
    engine::EventHandle AddAdClosedEvent(NoticeHandler handler) override {
        return AddTo(&IFullScreenClient::OnAdClosedEvent, std::move(handler));
    }
    void DeleteAdClosedEvent(engine::EventHandle handle) override {
        RemoveFrom(&IFullScreenClient::OnAdClosedEvent, handle);
    }
    engine::EventHandle AddUserEarnedRewardEvent(RewardHandler handler) override {
        return AddTo(&IFullScreenClient::OnUserEarnedRewardEvent, std::move(handler));
    }
    void DeleteUserEarnedRewardEvent(engine::EventHandle handle) override {
        RemoveFrom(&IFullScreenClient::OnUserEarnedRewardEvent, handle);
    }
};

}  // namespace Tarnwick::Core
