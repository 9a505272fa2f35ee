#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "mediation/bridge/protocol/IAdClient.h"
#include "mediation/bridge/protocol/IBridgedAdClient.h"
#include "platform/android/AndroidJavaProxy.h"

namespace Tarnwick::Plugins2::Android {

// One ad client's bridge to the plug-in: its commands go out as the
// plug-in's "Client_" calls under the client's handle, and the plug-in's
// callbacks for it come back through this proxy, on the plug-in's threads,
// and go on to the client unchanged. The client is held weakly: a callback
// that comes after it is gone is dropped.
class AndroidAdClientBridge : public platform::android::AndroidJavaProxy, public Protocol::IAdClientBridge {
public:
    static constexpr const char* BannerCallbackProxyClassName =
        "com.gamehost3d.ads.plugins.transform.GamehostBannerCallback2";
    static constexpr const char* InterstitialCallbackProxyClassName =
        "com.gamehost3d.ads.plugins.transform.GamehostInterstitialCallback2";
    static constexpr const char* RewardCallbackProxyClassName =
        "com.gamehost3d.ads.plugins.transform.GamehostRewardCallback2";

    // Asks the plug-in to make the client ("Platform_CreateClient"). A
    // format other than banner, interstitial or reward fails with
    // "Do not support {0}".
    explicit AndroidAdClientBridge(const std::shared_ptr<Protocol::IBridgedAdClient>& adClient);
    ~AndroidAdClientBridge() override { Detach(); }

    bool AdClientCreated() const override { return _adClientCreated; }

    std::int64_t UniqueId() const override { return _uniqueId; }
    void LoadAd(const std::string& unitId, const Tarnwick::Core::AdSize& adSize,
                Tarnwick::Api::AdPosition adPosition) override;
    void LoadAd(const std::string& unitId) override;
    void SetExtraParameter(const std::string& unitId, const std::string& key, const std::string& value) override;
    bool IsReady(const std::string& unitId) override;
    void Show(const std::string& unitId) override;
    void Hide(const std::string& unitId) override;
    void Destroy(const std::string& unitId) override;
    bool IsDestroyed() const override;

    void NotifyWin(const std::string& unitId) override;
    void NotifyLoss(const std::string& unitId) override;

    void SetInterceptAdCreativeRequest(const std::string& unitId, bool isIntercept) override;
    bool IsInterceptAdCreativeRequest(const std::string& unitId) override;
    void NotifyLoadAdCreative(const std::string& unitId) override;
    void NotifyNotLoadAdCreative(const std::string& unitId) override;

    // The Java interface of a format's callbacks.
    static const char* CallbackProxyClassName(Tarnwick::Api::AdFormat adFormat);

private:
    // The client, or none (and a debug line) when it has gone.
    std::shared_ptr<Protocol::IBridgedAdClient> Target(const char* callback) const;

    std::weak_ptr<Protocol::IBridgedAdClient> _adClient;  // also its callback face
    std::int64_t _uniqueId = 0;
    bool _adClientCreated = false;
};

}  // namespace Tarnwick::Plugins2::Android
