#pragma once
#include <memory>

#include "engine/core/Event.h"
#include "mediation/api/ads/IPluginAd.h"
#include "mediation/api/clients/ClientCallbacks.h"

namespace Tarnwick::Core {

class IRequest;

// An ad (of format base `Base`) of a client shared by every request of its
// format: from its first show on it watches its unit on the client, whose
// notices for the unit raise the ad's own events. The client holds the
// kind's watcher (a `Callback`), which reaches the ad weakly, so a client
// that lives for the process keeps no ad alive.
template <typename Base, typename Client, typename Callback>
class SingleAd : public Base {
public:
    SingleAd(std::shared_ptr<IRequest> request, PluginAdPtr pluginAd)
        : Base(std::move(request), std::move(pluginAd)), _client(this->template ClientAs<Client>()) {}

    engine::EventHandle AddAdPaidEvent(typename Base::PaidHandler handler) override {
        return _onAdPaidEvent.Add(std::move(handler));
    }
    void DeleteAdPaidEvent(engine::EventHandle handle) override { _onAdPaidEvent.Remove(handle); }
    engine::EventHandle AddAdImpressionEvent(typename Base::NoticeHandler handler) override {
        return _onAdImpressionEvent.Add(std::move(handler));
    }
    void DeleteAdImpressionEvent(engine::EventHandle handle) override { _onAdImpressionEvent.Remove(handle); }
    engine::EventHandle AddAdClickedEvent(typename Base::NoticeHandler handler) override {
        return _onAdClickedEvent.Add(std::move(handler));
    }
    void DeleteAdClickedEvent(engine::EventHandle handle) override { _onAdClickedEvent.Remove(handle); }

    // Stops watching.
    void Dispose() override {
        if (_client && _watcher) _client->StopWatch(this->UnitId(), _watcher);
        _watched = false;
    }
    // Refused by the single client; the ad watches no more. Its watcher
    // leaves the unit too, so a later show does not register it twice.
    void Destroy() override {
        Base::Destroy();
        Dispose();
    }

protected:
    // Forwards the content notices to the ad while it lives.
    class WatcherBase : public Callback {
    public:
        explicit WatcherBase(std::weak_ptr<SingleAd> ad) : _ad(std::move(ad)) {}
        void OnAdPaid(const Tarnwick::Api::AdValue& value, const ExtraParamsPtr& extraParams) override {
            if (auto ad = _ad.lock()) ad->_onAdPaidEvent.Invoke(value, extraParams);
        }
        void OnAdImpression() override {
            if (auto ad = _ad.lock()) ad->_onAdImpressionEvent.Invoke();
        }
        void OnAdClicked() override {
            if (auto ad = _ad.lock()) ad->_onAdClickedEvent.Invoke();
        }

    protected:
        std::weak_ptr<SingleAd> _ad;
    };

    virtual std::shared_ptr<Callback> MakeWatcher(std::weak_ptr<SingleAd> self) = 0;

    void ShowImpl() override {
        if (!_client) return;
        if (!_watched) {
            if (!_watcher) _watcher = MakeWatcher(std::static_pointer_cast<SingleAd>(this->shared_from_this()));
            _client->StartWatch(this->UnitId(), _watcher);
            _watched = true;
        }
        _client->Show(this->UnitId());
    }

private:
    std::shared_ptr<Client> _client;
    engine::Event<const Tarnwick::Api::AdValue&, const ExtraParamsPtr&> _onAdPaidEvent;
    engine::Event<> _onAdImpressionEvent;
    engine::Event<> _onAdClickedEvent;
    std::shared_ptr<Callback> _watcher;
    bool _watched = false;
};

}  // namespace Tarnwick::Core
