/*
 * Supplies the watcher that turns the client's detail notices into the banner's own events.
 */
#include "mediation/api/ads/SingleBannerAd.h"

namespace Tarnwick::Core {

class SingleBannerAd::Watcher : public WatcherBase {
public:
    using WatcherBase::WatcherBase;

    void OnAdDetailOpened() override {
        if (auto ad = Self()) ad->_onAdDetailOpened.Invoke();
    }
    void OnAdDetailClosed() override {
        if (auto ad = Self()) ad->_onAdDetailClosed.Invoke();
    }

private:
    // The downcast holds because ShowImpl passes the ad itself to MakeWatcher. Once the ad is
    // freed this gives null and the notice is dropped.
    std::shared_ptr<SingleBannerAd> Self() const { return std::static_pointer_cast<SingleBannerAd>(_ad.lock()); }
};

std::shared_ptr<IBannerCallback> SingleBannerAd::MakeWatcher(std::weak_ptr<SingleAd> self) {
    return std::make_shared<Watcher>(std::move(self));
}

}  // namespace Tarnwick::Core
