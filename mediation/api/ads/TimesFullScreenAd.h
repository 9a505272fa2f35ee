#pragma once
#include <memory>

#include "mediation/api/ads/AbsFullScreenAd.h"
#include "mediation/api/clients/ClientKinds.h"

namespace Tarnwick::Core {

// A full-screen ad of a client made for its request alone: its notices are
// the client's events.
class TimesFullScreenAd : public AbsFullScreenAd {
public:
    TimesFullScreenAd(std::shared_ptr<IRequest> request, PluginAdPtr pluginAd)
        : AbsFullScreenAd(std::move(request), std::move(pluginAd)), _client(ClientAs<IFullScreenClient>()) {}

    engine::EventHandle AddAdFailedToShowEvent(ErrorHandler handler) override {
        return _client ? _client->OnAdFailedToShowEvent().Add(std::move(handler)) : 0;
    }
    void DeleteAdFailedToShowEvent(engine::EventHandle handle) override {
        if (_client) _client->OnAdFailedToShowEvent().Remove(handle);
    }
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
    engine::EventHandle AddAdClosedEvent(NoticeHandler handler) override {
        return _client ? _client->OnAdClosedEvent().Add(std::move(handler)) : 0;
    }
    void DeleteAdClosedEvent(engine::EventHandle handle) override {
        if (_client) _client->OnAdClosedEvent().Remove(handle);
    }
    engine::EventHandle AddUserEarnedRewardEvent(RewardHandler handler) override {
        return _client ? _client->OnUserEarnedRewardEvent().Add(std::move(handler)) : 0;
    }
    void DeleteUserEarnedRewardEvent(engine::EventHandle handle) override {
        if (_client) _client->OnUserEarnedRewardEvent().Remove(handle);
    }

    void Dispose() override { Destroy(); }

protected:
    void ShowImpl() override {
        if (_client) _client->Show(UnitId());
    }

private:
    std::shared_ptr<IFullScreenClient> _client;
};

}  // namespace Tarnwick::Core
