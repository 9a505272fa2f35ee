/*
 * Stands between the native side's ad reports and the client that receives them. The object keeps
 * a weak link to the client and two facts given at construction, which the accessors return and
 * the forwarding does not consult. It has no lock and switches no thread: a report is handled on
 * whichever thread makes the call.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "analytics/events/MediationAdEvents.h"
#include "mediation/bridge/protocol/IAdMappingCallback.h"

namespace Tarnwick::Plugins2::Core {

// Forwards the native side's reports for one ad client to it, unchanged,
// while the client lives; afterwards they go nowhere.
class AdMappingCallback : public Protocol::IAdMappingCallback {
public:
    // `isSingleAdClient`: the mediation core's answer for the client, asked
    // when the client makes this.
    AdMappingCallback(std::weak_ptr<Protocol::IAdMappingCallback> mappingCallback, Tarnwick::Api::AdFormat adFormat,
                      bool isSingleAdClient)
        : _mappingCallback(std::move(mappingCallback)), _adFormat(adFormat), _isSingleAdClient(isSingleAdClient) {}

    // Has the same name as the enum, so the type is written with its namespace throughout the
    // class.
    Tarnwick::Api::AdFormat AdFormat() const { return _adFormat; }
    // Keeps the answer given at construction; a later change in the mediation core does not show
    // here.
    bool IsSingleAdClient() const { return _isSingleAdClient; }

    void OnAdBiddingSuccess(const std::string& unitId, const Protocol::NativeObject& mediationAd) override;
    void OnAdBiddingFailure(const std::string& unitId, const Protocol::NativeObject& errorClient) override;
    void OnAdLoaded(const std::string& unitId, const Protocol::NativeObject& mediationAd) override;
    void OnAdFailedToLoad(const std::string& unitId, const Protocol::NativeObject& errorClient) override;
    void OnAdFailedToShow(const std::string& unitId, const Protocol::NativeObject& errorClient) override;
    void OnAdImpression(const std::string& unitId) override;
    void OnAdPaid(const std::string& unitId, std::int64_t valueInMicros, const std::string& currencyCode,
                  const Protocol::NativeObject& jsonExtraParams) override;
    void OnAdClicked(const std::string& unitId) override;
    void OnUserEarnedReward(const std::string& unitId) override;
    void OnAdClosed(const std::string& unitId) override;
    void OnBannerDetailOpened(const std::string& unitId) override;
    void OnBannerDetailClosed(const std::string& unitId) override;

private:
    // Weak, since a client that owns this object would otherwise be kept alive by it in a cycle.
    // An empty pointer is accepted and means that no report is delivered.
    std::weak_ptr<Protocol::IAdMappingCallback> _mappingCallback;
    Tarnwick::Api::AdFormat _adFormat;
    bool _isSingleAdClient;
};

}  // namespace Tarnwick::Plugins2::Core
