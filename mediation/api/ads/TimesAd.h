#pragma once
#include <functional>
#include <memory>

#include "mediation/api/ads/IPluginAd.h"

namespace Tarnwick::Core {

class IRequest;

// An ad (of format base `Base`) of a client made for its request alone: the
// ad's events are the client's, and disposing of the ad destroys the client.
template <typename Base, typename Client>
class TimesAd : public Base {
public:
    TimesAd(std::shared_ptr<IRequest> request, PluginAdPtr pluginAd)
        : Base(std::move(request), std::move(pluginAd)), _client(this->template ClientAs<Client>()) {}

    engine::EventHandle AddAdPaidEvent(typename Base::PaidHandler handler) override {
        return AddTo(&Client::OnAdPaidEvent, std::move(handler));
    }
    void DeleteAdPaidEvent(engine::EventHandle handle) override { RemoveFrom(&Client::OnAdPaidEvent, handle); }
    engine::EventHandle AddAdImpressionEvent(typename Base::NoticeHandler handler) override {
        return AddTo(&Client::OnAdImpressionEvent, std::move(handler));
    }
    void DeleteAdImpressionEvent(engine::EventHandle handle) override {
        RemoveFrom(&Client::OnAdImpressionEvent, handle);
    }
    engine::EventHandle AddAdClickedEvent(typename Base::NoticeHandler handler) override {
        return AddTo(&Client::OnAdClickedEvent, std::move(handler));
    }
    void DeleteAdClickedEvent(engine::EventHandle handle) override { RemoveFrom(&Client::OnAdClickedEvent, handle); }

    void Dispose() override { this->Destroy(); }

protected:
    void ShowImpl() override {
        if (_client) _client->Show(this->UnitId());
    }

    // Subscribes on the client's event; nothing without a client.
    template <typename Event, typename Handler>
    engine::EventHandle AddTo(Event event, Handler handler) {
        return _client ? std::invoke(event, *_client).Add(std::move(handler)) : 0;
    }
    template <typename Event>
    void RemoveFrom(Event event, engine::EventHandle handle) {
        if (_client) std::invoke(event, *_client).Remove(handle);
    }

private:
    std::shared_ptr<Client> _client;
};

}  // namespace Tarnwick::Core
