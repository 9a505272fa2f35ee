/*
 * Adds the detail opened and closed events to a banner on a shared client. Handlers are kept in
 * the ad, and its watcher raises them once the first show has registered it with the client.
 */
#pragma once
#include <memory>

#include "mediation/api/ads/AbsBannerAd.h"
#include "mediation/api/ads/SingleAd.h"
#include "mediation/api/clients/ClientKinds.h"

namespace Tarnwick::Core {

// A banner of a single client (one per format and size).
class SingleBannerAd : public SingleAd<AbsBannerAd, ISingleBannerClient, IBannerCallback> {
public:
    using SingleAd::SingleAd;

    engine::EventHandle AddAdDetailOpenedEvent(NoticeHandler handler) override {
        return _onAdDetailOpened.Add(std::move(handler));
    }
    void DeleteAdDetailOpenedEvent(engine::EventHandle handle) override { _onAdDetailOpened.Remove(handle); }
    engine::EventHandle AddAdDetailClosedEvent(NoticeHandler handler) override {
        return _onAdDetailClosed.Add(std::move(handler));
    }
    void DeleteAdDetailClosedEvent(engine::EventHandle handle) override { _onAdDetailClosed.Remove(handle); }

protected:
    std::shared_ptr<IBannerCallback> MakeWatcher(std::weak_ptr<SingleAd> self) override;

private:
    class Watcher;

    // Raised by Watcher, which can reach these private events because it is a nested class.
    engine::Event<> _onAdDetailOpened;
    engine::Event<> _onAdDetailClosed;
};

}  // namespace Tarnwick::Core
