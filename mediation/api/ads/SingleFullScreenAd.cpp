#include "mediation/api/ads/SingleFullScreenAd.h"

namespace Tarnwick::Core {

class SingleFullScreenAd::Watcher : public IFullScreenCallback {
public:
    explicit Watcher(std::weak_ptr<SingleFullScreenAd> ad) : _ad(std::move(ad)) {}

    void OnAdFailedToShow(const AdErrorPtr& error) override {
        if (auto ad = _ad.lock()) ad->_onAdFailedToShowEvent.Invoke(error);
    }
    void OnAdPaid(const Tarnwick::Api::AdValue& value, const ExtraParamsPtr& extraParams) override {
        if (auto ad = _ad.lock()) ad->_onAdPaidEvent.Invoke(value, extraParams);
    }
    void OnAdImpression() override {
        if (auto ad = _ad.lock()) ad->_onAdImpressionEvent.Invoke();
    }
    void OnAdClicked() override {
        if (auto ad = _ad.lock()) ad->_onAdClickedEvent.Invoke();
    }
    void OnAdClosed() override {
        if (auto ad = _ad.lock()) ad->_onAdClosedEvent.Invoke();
    }
    void OnUserEarnedReward(const Reward& reward) override {
        if (auto ad = _ad.lock()) ad->_onRewardEvent.Invoke(reward);
    }

private:
    std::weak_ptr<SingleFullScreenAd> _ad;
};

SingleFullScreenAd::SingleFullScreenAd(std::shared_ptr<IRequest> request, PluginAdPtr pluginAd)
    : AbsFullScreenAd(std::move(request), std::move(pluginAd)), _client(ClientAs<ISingleFullScreenClient>()) {}

void SingleFullScreenAd::ShowImpl() {
    if (!_client) return;
    if (!_watched) {
        if (!_watcher) _watcher = std::make_shared<Watcher>(std::static_pointer_cast<SingleFullScreenAd>(shared_from_this()));
        _client->StartWatch(UnitId(), _watcher);
        _watched = true;
    }
    _client->Show(UnitId());
}

void SingleFullScreenAd::Dispose() {
    if (_client && _watcher) _client->StopWatch(UnitId(), _watcher);
    _watched = false;
}

void SingleFullScreenAd::Destroy() {
    MediationAd::Destroy();
    _watched = false;
}

}  // namespace Tarnwick::Core
