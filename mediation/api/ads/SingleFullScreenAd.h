#pragma once
#include <memory>

#include "mediation/api/ads/AbsFullScreenAd.h"
#include "mediation/api/clients/ClientKinds.h"

namespace Tarnwick::Core {

// A full-screen ad of a client shared by every request of its format: from
// its first show on it watches its unit on the client, whose notices for
// the unit raise the ad's own events.
class SingleFullScreenAd : public AbsFullScreenAd {
public:
    SingleFullScreenAd(std::shared_ptr<IRequest> request, PluginAdPtr pluginAd);

    engine::EventHandle AddAdFailedToShowEvent(ErrorHandler handler) override {
        return _onAdFailedToShowEvent.Add(std::move(handler));
    }
    void DeleteAdFailedToShowEvent(engine::EventHandle handle) override { _onAdFailedToShowEvent.Remove(handle); }
    engine::EventHandle AddAdPaidEvent(PaidHandler handler) override { return _onAdPaidEvent.Add(std::move(handler)); }
    void DeleteAdPaidEvent(engine::EventHandle handle) override { _onAdPaidEvent.Remove(handle); }
    engine::EventHandle AddAdImpressionEvent(NoticeHandler handler) override {
        return _onAdImpressionEvent.Add(std::move(handler));
    }
    void DeleteAdImpressionEvent(engine::EventHandle handle) override { _onAdImpressionEvent.Remove(handle); }
    engine::EventHandle AddAdClickedEvent(NoticeHandler handler) override {
        return _onAdClickedEvent.Add(std::move(handler));
    }
    void DeleteAdClickedEvent(engine::EventHandle handle) override { _onAdClickedEvent.Remove(handle); }
    engine::EventHandle AddAdClosedEvent(NoticeHandler handler) override {
        return _onAdClosedEvent.Add(std::move(handler));
    }
    void DeleteAdClosedEvent(engine::EventHandle handle) override { _onAdClosedEvent.Remove(handle); }
    engine::EventHandle AddUserEarnedRewardEvent(RewardHandler handler) override {
        return _onRewardEvent.Add(std::move(handler));
    }
    void DeleteUserEarnedRewardEvent(engine::EventHandle handle) override { _onRewardEvent.Remove(handle); }

    // Stops watching.
    void Dispose() override;
    // Refused by the single client; the ad watches no more.
    void Destroy() override;

protected:
    void ShowImpl() override;

private:
    class Watcher;

    std::shared_ptr<ISingleFullScreenClient> _client;
    engine::Event<AdErrorPtr> _onAdFailedToShowEvent;
    engine::Event<const Tarnwick::Api::AdValue&, const ExtraParamsPtr&> _onAdPaidEvent;
    engine::Event<> _onAdImpressionEvent;
    engine::Event<> _onAdClickedEvent;
    engine::Event<> _onAdClosedEvent;
    engine::Event<const Reward&> _onRewardEvent;
    // What the client holds while the ad watches: it reaches the ad weakly,
    // so a client that lives for the process keeps no ad alive.
    std::shared_ptr<IFullScreenCallback> _watcher;
    bool _watched = false;
};

}  // namespace Tarnwick::Core
