#pragma once
#include <memory>

#include "mediation/api/ads/AbsBannerAd.h"
#include "mediation/api/clients/ClientKinds.h"

namespace Tarnwick::Core {

// A banner of a client made for its request alone: its notices are the
// client's events.
class TimesBannerAd : public AbsBannerAd {
public:
    TimesBannerAd(std::shared_ptr<IRequest> request, PluginAdPtr pluginAd)
        : AbsBannerAd(std::move(request), std::move(pluginAd)), _client(ClientAs<IBannerClient>()) {}

    engine::EventHandle AddAdPaidEvent(PaidHandler handler) override {
        return _client ? _client->OnAdPaidEvent().Add(std::move(handler)) : 0;
    }
    void DeleteAdPaidEvent(engine::EventHandle handle) override {
        if (_client) _client->OnAdPaidEvent().Remove(handle);
    }
    engine::EventHandle AddAdImpressionEvent(NoticeHandler handler) override {
        return _client ? _client->OnAdImpressionEvent().Add(std::move(handler)) : 0;
    }
    void DeleteAdImpressionEvent(engine::EventHandle handle) override {
        if (_client) _client->OnAdImpressionEvent().Remove(handle);
    }
    engine::EventHandle AddAdClickedEvent(NoticeHandler handler) override {
        return _client ? _client->OnAdClickedEvent().Add(std::move(handler)) : 0;
    }
    void DeleteAdClickedEvent(engine::EventHandle handle) override {
        if (_client) _client->OnAdClickedEvent().Remove(handle);
    }
    engine::EventHandle AddAdDetailOpenedEvent(NoticeHandler handler) override {
        return _client ? _client->OnAdDetailOpenedEvent().Add(std::move(handler)) : 0;
    }
    void DeleteAdDetailOpenedEvent(engine::EventHandle handle) override {
        if (_client) _client->OnAdDetailOpenedEvent().Remove(handle);
    }
    engine::EventHandle AddAdDetailClosedEvent(NoticeHandler handler) override {
        return _client ? _client->OnAdDetailClosedEvent().Add(std::move(handler)) : 0;
    }
    void DeleteAdDetailClosedEvent(engine::EventHandle handle) override {
        if (_client) _client->OnAdDetailClosedEvent().Remove(handle);
    }

    void Dispose() override { Destroy(); }

protected:
    void ShowImpl() override {
        if (_client) _client->Show(UnitId());
    }

private:
    std::shared_ptr<IBannerClient> _client;
};

}  // namespace Tarnwick::Core
