/*
 * Supplies the watcher that passes show failures, closings and rewards from the shared client to
 * the ad's own events.
 */
#include "mediation/api/ads/SingleFullScreenAd.h"

namespace Tarnwick::Core {

class SingleFullScreenAd::Watcher : public WatcherBase {
public:
    using WatcherBase::WatcherBase;

    void OnAdFailedToShow(const AdErrorPtr& error) override {
        if (auto ad = Self()) ad->_onAdFailedToShowEvent.Invoke(error);
    }
    void OnAdClosed() override {
        if (auto ad = Self()) ad->_onAdClosedEvent.Invoke();
    }
    void OnUserEarnedReward(const Reward& reward) override {
        if (auto ad = Self()) ad->_onRewardEvent.Invoke(reward);
    }

private:
    // Locks the weak pointer for the length of one notice, so the ad cannot be freed while its
    // handlers run; null means it is already gone.
    std::shared_ptr<SingleFullScreenAd> Self() const {
        return std::static_pointer_cast<SingleFullScreenAd>(_ad.lock());
    }
};

std::shared_ptr<IFullScreenCallback> SingleFullScreenAd::MakeWatcher(std::weak_ptr<SingleAd> self) {
    return std::make_shared<Watcher>(std::move(self));
}

}  // namespace Tarnwick::Core
