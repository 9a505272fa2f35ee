/*
 * Adds the failed-to-show, closed and reward events to a full-screen ad on a shared client.
 * Subscribing touches only the ad's own events, so handlers can be added before the first show,
 * but notices arrive only after ShowImpl has registered the watcher made by MakeWatcher.
 */
#pragma once
#include <memory>

#include "mediation/api/ads/AbsFullScreenAd.h"
#include "mediation/api/ads/SingleAd.h"
#include "mediation/api/clients/ClientKinds.h"

namespace Tarnwick::Core {

// A full-screen ad of a single client.
class SingleFullScreenAd : public SingleAd<AbsFullScreenAd, ISingleFullScreenClient, IFullScreenCallback> {
public:
    using SingleAd::SingleAd;

    engine::EventHandle AddAdFailedToShowEvent(ErrorHandler handler) override {
        return _onAdFailedToShowEvent.Add(std::move(handler));
    }
    void DeleteAdFailedToShowEvent(engine::EventHandle handle) override { _onAdFailedToShowEvent.Remove(handle); }
    engine::EventHandle AddAdClosedEvent(NoticeHandler handler) override {
        return _onAdClosedEvent.Add(std::move(handler));
    }
    void DeleteAdClosedEvent(engine::EventHandle handle) override { _onAdClosedEvent.Remove(handle); }
    engine::EventHandle AddUserEarnedRewardEvent(RewardHandler handler) override {
        return _onRewardEvent.Add(std::move(handler));
    }
    void DeleteUserEarnedRewardEvent(engine::EventHandle handle) override { _onRewardEvent.Remove(handle); }

protected:
    std::shared_ptr<IFullScreenCallback> MakeWatcher(std::weak_ptr<SingleAd> self) override;

private:
    // Defined in the source file, so its callbacks can change without touching this header.
    class Watcher;

    engine::Event<AdErrorPtr> _onAdFailedToShowEvent;
    engine::Event<> _onAdClosedEvent;
    // Handlers get the reward by reference, as the client passed it.
    engine::Event<const Reward&> _onRewardEvent;
};

}  // namespace Tarnwick::Core
