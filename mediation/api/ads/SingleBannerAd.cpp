#include "mediation/api/ads/SingleBannerAd.h"

namespace Tarnwick::Core {

class SingleBannerAd::Watcher : public IBannerCallback {
public:
    explicit Watcher(std::weak_ptr<SingleBannerAd> ad) : _ad(std::move(ad)) {}

    void OnAdPaid(const Tarnwick::Api::AdValue& value, const ExtraParamsPtr& extraParams) override {
        if (auto ad = _ad.lock()) ad->_onAdPaidEvent.Invoke(value, extraParams);
    }
    void OnAdImpression() override {
        if (auto ad = _ad.lock()) ad->_onAdImpression.Invoke();
    }
    void OnAdClicked() override {
        if (auto ad = _ad.lock()) ad->_onAdClickedEvent.Invoke();
    }
    void OnAdDetailOpened() override {
        if (auto ad = _ad.lock()) ad->_onAdDetailOpened.Invoke();
    }
    void OnAdDetailClosed() override {
        if (auto ad = _ad.lock()) ad->_onAdDetailClosed.Invoke();
    }

private:
    std::weak_ptr<SingleBannerAd> _ad;
};

SingleBannerAd::SingleBannerAd(std::shared_ptr<IRequest> request, PluginAdPtr pluginAd)
    : AbsBannerAd(std::move(request), std::move(pluginAd)), _client(ClientAs<ISingleBannerClient>()) {}

void SingleBannerAd::ShowImpl() {
    if (!_client) return;
    if (!_watched) {
        if (!_watcher) _watcher = std::make_shared<Watcher>(std::static_pointer_cast<SingleBannerAd>(shared_from_this()));
        _client->StartWatch(UnitId(), _watcher);
        _watched = true;
    }
    _client->Show(UnitId());
}

void SingleBannerAd::Dispose() {
    if (_client && _watcher) _client->StopWatch(UnitId(), _watcher);
    _watched = false;
}

void SingleBannerAd::Destroy() {
    MediationAd::Destroy();
    _watched = false;
}

}  // namespace Tarnwick::Core
