#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>

#include "mediation/api/ads/IAdController.h"
#include "mediation/api/ads/IMediationAd.h"
#include "mediation/api/internal/AdParameter.h"
#include "mediation/bridge/protocol/IAdClient.h"

namespace Tarnwick::Core {

// One filled ad: the request that made it, the unit, the plugin ad and its
// value, and the request's client that shows it. Main thread. The kinds
// (single and times, full screen and banner) add how the ad reaches its
// client's notices.
class MediationAd : public IMediationAd,
                    public IAdController,
                    public IBiddingAdController,
                    public Plugins2::Protocol::IAdNotifier,
                    public std::enable_shared_from_this<MediationAd> {
public:
    static constexpr const char* KeyShowScene = "show_scene";
    static constexpr const char* KeyCustomData = "custom_data";
    static constexpr std::int64_t CacheInvalidateTimeInMillSeconds = 1800000;

    // Throws for a shared unit's fill without a unit id or fill id (the
    // duplicate check's errors): no ad is made then.
    MediationAd(std::shared_ptr<IRequest> request, PluginAdPtr pluginAd);

    engine::Event<>& OnWinnerEvent() override { return _onWinnerEvent; }
    engine::Event<>& OnCallShowMethodEvent() override { return _onCallShowMethodEvent; }
    engine::Event<RequestFacebookCreativeReason>& OnBiddingCreativeRequestEvent() override {
        return _onBiddingCreativeRequestEvent;
    }

    std::shared_ptr<IRequest> Request() const override { return _request; }
    PluginAdPtr PluginAd() const override { return _pluginAd; }
    std::shared_ptr<Api::RequestParameter> ReqParam() const override { return _reqParam; }
    std::shared_ptr<Api::AdParameter> AdParam() const override { return _adParam; }
    Core::ExtraData& ExtraData() override { return _extraData; }
    bool IsDuplicateAd() const override { return _isDuplicateAd; }
    bool IsWinner() const override { return _isWinner; }
    void SetIsWinner(bool winner) override;

    bool IsReady() override;
    std::int64_t GetCreatedTime() const override { return _createdTime; }
    std::int64_t GetCallShowTime() const override { return _callShowTime; }
    bool Invalidate() const override;
    double GetValue() const override { return _value; }
    std::shared_ptr<Core::TriggerData> TriggerData() const override { return _triggerData; }
    std::string ToString() const;
    std::string ToSimpleString() const override;

    // A newer fill of the same slot (a banner unit that reloaded): its value
    // and, for the mediation platform, the network that served it.
    void ExtractDataFromPluginAd(PluginAdPtr pluginAd);
    void OverridePluginAd(PluginAdPtr pluginAd) { ExtractDataFromPluginAd(std::move(pluginAd)); }
    // The same fill of the same shared unit.
    bool IsSameTo(const IMediationAd* other) const;

    // Throws off the main thread, and for a missing trigger.
    void Show(const std::shared_ptr<Core::TriggerData>& triggerData) override;
    // Destroys the client, which a single client refuses.
    void Destroy() override;

    // Facebook's bids only; for other networks these do nothing and the
    // query answers false.
    bool IsInterceptAdCreativeRequest() override;
    void NotifyLoadAdCreative(RequestFacebookCreativeReason reason) override;
    void NotifyNotLoadAdCreative() override;
    void NotifyWin(const std::string& unitId) override;
    void NotifyLoss(const std::string& unitId) override;

protected:
    virtual void ShowImpl() = 0;
    const std::string& UnitId() const { return _adParam->ReqSdkUnitId; }
    const std::shared_ptr<Plugins2::Protocol::IAdClient>& AdClient() const { return _adClient; }
    // The request's client as kind T; throws std::bad_cast for a client of
    // another kind, none when the request has none.
    template <typename T>
    std::shared_ptr<T> ClientAs() const {
        if (!_adClient) return nullptr;
        auto client = std::dynamic_pointer_cast<T>(_adClient);
        if (!client) throw std::bad_cast();
        return client;
    }

private:
    bool IsFacebook() const;

    engine::Event<> _onWinnerEvent;
    engine::Event<> _onCallShowMethodEvent;
    engine::Event<RequestFacebookCreativeReason> _onBiddingCreativeRequestEvent;

    std::shared_ptr<IRequest> _request;
    PluginAdPtr _pluginAd;
    std::shared_ptr<Api::RequestParameter> _reqParam;
    std::shared_ptr<Api::AdParameter> _adParam;
    Core::ExtraData _extraData;
    bool _isDuplicateAd = false;

    std::shared_ptr<Plugins2::Protocol::IAdClient> _adClient;
    std::int64_t _createdTime = 0;
    double _value = 0;
    std::int64_t _callShowTime = 0;
    bool _callShowEventDispatched = false;
    std::shared_ptr<Core::TriggerData> _triggerData;
    bool _isWinner = false;
};

}  // namespace Tarnwick::Core
