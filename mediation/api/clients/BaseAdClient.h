#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "mediation/api/Platform.h"
#include "mediation/api/clients/ClientKinds.h"
#include "mediation/api/internal/AdParameter.h"
#include "mediation/api/internal/RequestParameter.h"
#include "mediation/bridge/protocol/IAdClient.h"
#include "mediation/bridge/protocol/IBridgedAdClient.h"
#include "mediation/engine/sampling/LoadLatencyEventHelper.h"

namespace Tarnwick::Core {

class IPluginAdFactory;
// Which unit id a revenue report names (kept by the client's source file).
class ISdkUnitMapping;

// One ad format of one network, over one per-unit bridge to the plug-in.
// Commands and callbacks may come from any thread; each checks its unit id,
// moves to the main thread and works there. A command returns at once
// (except IsReady and IsInterceptAdCreativeRequest); an error inside one,
// or inside a kind's notice, is logged on the main thread and goes no
// further. A client is made through Make, which attaches its bridge.
class BaseAdClient : public Plugins2::Protocol::IBridgedAdClient,
                     public virtual Plugins2::Protocol::IAdClient,
                     public Plugins2::Protocol::IAdNotifier,
                     public Plugins2::Protocol::IBiddingAdApi,
                     public INativeAdClientBridgeProxy,
                     public std::enable_shared_from_this<BaseAdClient> {
public:
    // A client of kind T, its bridge made (the plug-in is asked to create
    // it now).
    template <typename T, typename... A>
    static std::shared_ptr<T> Make(A&&... args) {
        auto client = std::make_shared<T>(std::forward<A>(args)...);
        client->Attach();
        return client;
    }

    ~BaseAdClient() override;

    std::int64_t UniqueId() const override { return _uniqueId; }
    Tarnwick::Api::AdFormat AdFormat() const override { return _adFormat; }
    Tarnwick::Api::Platform Platform() const override { return _platform; }
    bool IsDestroyed() const override { return _isDestroyed.load(); }
    std::shared_ptr<Plugins2::Protocol::IAdClient> NativeAdClientBridge() const override { return _adClientBridge; }
    // Shared by every request of its format key, and never destroyed.
    virtual bool IsSingleClient() const { return false; }

    // The request has set up a unit on this client. Main thread.
    void OnInstantUpdate(const Api::RequestParameter& reqParam, const Api::AdParameter& adParam);
    // The unit id the revenue report names: the requested one, or in test
    // mode the unit's configured placement id.
    std::string MappingSdkUnitId(const std::string& reqSdkUnitId) const;

    // Commands.
    void LoadAd(const std::string& unitId, const AdSize& adSize, Tarnwick::Api::AdPosition adPosition) override;
    void LoadAd(const std::string& unitId) override;
    void SetExtraParameter(const std::string& unitId, const std::string& key, const std::string& value) override;
    // Main thread; a banner client throws "Banner not support isReady".
    bool IsReady(const std::string& unitId) override;
    void Show(const std::string& unitId) override;
    void Hide(const std::string& unitId) override;
    void Destroy(const std::string& unitId) override;
    void NotifyWin(const std::string& unitId) override;
    void NotifyLoss(const std::string& unitId) override;
    void SetInterceptAdCreativeRequest(const std::string& unitId, bool isIntercept) override;
    bool IsInterceptAdCreativeRequest(const std::string& unitId) override;
    void NotifyLoadAdCreative(const std::string& unitId) override;
    void NotifyNotLoadAdCreative(const std::string& unitId) override;

    // The plug-in's callbacks, from any thread.
    void OnAdBiddingSuccess(const std::string& unitId, const Plugins2::Protocol::NativeObject& mediationAd) override;
    void OnAdBiddingFailure(const std::string& unitId, const Plugins2::Protocol::NativeObject& errorClient) override;
    void OnAdLoaded(const std::string& unitId, const Plugins2::Protocol::NativeObject& mediationAd) override;
    void OnAdFailedToLoad(const std::string& unitId, const Plugins2::Protocol::NativeObject& errorClient) override;
    void OnAdFailedToShow(const std::string& unitId, const Plugins2::Protocol::NativeObject& errorClient) override;
    void OnAdImpression(const std::string& unitId) override;
    void OnAdPaid(const std::string& unitId, std::int64_t valueInMicros, const std::string& currencyCode,
                  const Plugins2::Protocol::NativeObject& jsonExtraParams) override;
    void OnAdClicked(const std::string& unitId) override;
    void OnUserEarnedReward(const std::string& unitId) override;
    void OnAdClosed(const std::string& unitId) override;
    void OnBannerDetailOpened(const std::string& unitId) override;
    void OnBannerDetailClosed(const std::string& unitId) override;

    // Forgets the process's handle counter (tests: a new run).
    static void Reset();

protected:
    BaseAdClient(Tarnwick::Api::AdFormat adFormat, Tarnwick::Api::Platform platform);

    virtual void DestroyImpl(const std::string& unitId);
    // The public revenue report of one impression, under the mapped unit id.
    void ReportPaid(const std::string& unitId, const Tarnwick::Api::AdValue& value, const ExtraParamsPtr& extraParams);

    // The typed notices of the kinds, on the main thread.
    virtual void OnAdBiddingSuccessImpl(const std::string& unitId, const PluginAdPtr& pluginAd) = 0;
    virtual void OnAdBiddingFailureImpl(const std::string& unitId, const AdErrorPtr& error) = 0;
    virtual void OnAdLoadedImpl(const std::string& unitId, const PluginAdPtr& pluginAd) = 0;
    virtual void OnAdFailedToLoadImpl(const std::string& unitId, const AdErrorPtr& error) = 0;
    virtual void OnAdFailedToShowImpl(const std::string& unitId, const AdErrorPtr& error) = 0;
    virtual void OnAdImpressionImpl(const std::string& unitId) = 0;
    virtual void OnAdPaidImpl(const std::string& unitId, const Tarnwick::Api::AdValue& value,
                              const ExtraParamsPtr& extraParams) = 0;
    virtual void OnAdClickedImpl(const std::string& unitId) = 0;
    virtual void OnUserEarnedRewardImpl(const std::string& unitId, const Reward& reward) = 0;
    virtual void OnAdClosedImpl(const std::string& unitId) = 0;
    virtual void OnBannerDetailOpenedImpl(const std::string& unitId) = 0;
    virtual void OnBannerDetailClosedImpl(const std::string& unitId) = 0;

private:
    // Makes the unit mapping and the bridge, once the kind is whole.
    void Attach();
    // Runs `check` here (the unit id, the key, the kind), then `step` on the
    // main thread with this client kept alive; an error of either is logged
    // there and goes no further.
    void OnMainThread(const std::function<void()>& check, std::function<void(BaseAdClient&)> step);
    void OnMainThread(const std::string& unitId, std::function<void(BaseAdClient&)> step);
    // A command the plug-in hears unless the client is destroyed.
    void OnLiveBridge(const std::string& unitId, std::function<void(Plugins2::Protocol::IAdClientBridge&)> call);
    bool CanDestroyAd() const;
    PluginAdPtr ToPluginAd(const std::string& unitId, const Plugins2::Protocol::NativeObject& mediationAd);
    // The plugin ad, or none (and a warning) when what came does not read.
    std::optional<PluginAdPtr> ReadPluginAd(const char* callback, const std::string& unitId,
                                            const Plugins2::Protocol::NativeObject& mediationAd);
    // A load that cannot go to the plug-in fails through the whole
    // failure path, as a plug-in's failure would.
    void FailLoad(const std::string& unitId);
    void LoadOnMainThread(const std::string& unitId, const std::function<void()>& load);

    Tarnwick::Api::AdFormat _adFormat;
    Tarnwick::Api::Platform _platform;
    std::int64_t _uniqueId = 0;
    std::shared_ptr<IPluginAdFactory> _pluginAdFactory;
    std::unique_ptr<ISdkUnitMapping> _sdkUnitMapping;
    std::shared_ptr<Plugins2::Protocol::IAdClientBridge> _adClientBridge;
    LoadLatencyEventHelper _loadLatencyEventHelper;
    std::atomic<bool> _isDestroyed{false};
};

// A notice that a client of this kind never gets.
void ThrowNotSupported();

}  // namespace Tarnwick::Core
