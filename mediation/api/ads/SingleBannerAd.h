#pragma once
#include <memory>

#include "mediation/api/ads/AbsBannerAd.h"
#include "mediation/api/clients/ClientKinds.h"

namespace Tarnwick::Core {

// A banner of a client shared by every request of its format and size: from
// its first show on it is its unit's watcher on the client, whose notices
// for the unit raise the ad's own events.
class SingleBannerAd : public AbsBannerAd {
public:
    SingleBannerAd(std::shared_ptr<IRequest> request, PluginAdPtr pluginAd);

    engine::EventHandle AddAdPaidEvent(PaidHandler handler) override { return _onAdPaidEvent.Add(std::move(handler)); }
    void DeleteAdPaidEvent(engine::EventHandle handle) override { _onAdPaidEvent.Remove(handle); }
    engine::EventHandle AddAdImpressionEvent(NoticeHandler handler) override {
        return _onAdImpression.Add(std::move(handler));
    }
    void DeleteAdImpressionEvent(engine::EventHandle handle) override { _onAdImpression.Remove(handle); }
    engine::EventHandle AddAdClickedEvent(NoticeHandler handler) override {
        return _onAdClickedEvent.Add(std::move(handler));
    }
    void DeleteAdClickedEvent(engine::EventHandle handle) override { _onAdClickedEvent.Remove(handle); }
    engine::EventHandle AddAdDetailOpenedEvent(NoticeHandler handler) override {
        return _onAdDetailOpened.Add(std::move(handler));
    }
    void DeleteAdDetailOpenedEvent(engine::EventHandle handle) override { _onAdDetailOpened.Remove(handle); }
    engine::EventHandle AddAdDetailClosedEvent(NoticeHandler handler) override {
        return _onAdDetailClosed.Add(std::move(handler));
    }
    void DeleteAdDetailClosedEvent(engine::EventHandle handle) override { _onAdDetailClosed.Remove(handle); }

    // Stops watching.
    void Dispose() override;
    // Refused by the single client; the ad watches no more.
    void Destroy() override;

protected:
    void ShowImpl() override;

private:
    class Watcher;

    std::shared_ptr<ISingleBannerClient> _client;
    engine::Event<const Tarnwick::Api::AdValue&, const ExtraParamsPtr&> _onAdPaidEvent;
    engine::Event<> _onAdClickedEvent;
    engine::Event<> _onAdImpression;
    engine::Event<> _onAdDetailOpened;
    engine::Event<> _onAdDetailClosed;
    // Held by the client; reaches the ad weakly, as for full-screen ads.
    std::shared_ptr<IBannerCallback> _watcher;
    bool _watched = false;
};

}  // namespace Tarnwick::Core
