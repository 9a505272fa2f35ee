/*
 * Carries the outcome of a load, show or bid from the native plug-in back to an ad client, with
 * the unit id as the first argument of each call. IBridgedAdClient extends it, so a per-unit
 * bridge forwards to the client through this interface. Ads and errors travel as NativeObject, so
 * a receiver must cope with an empty value, JSON text, an ad record and an error record.
 */
#pragma once
#include <cstdint>
#include <string>

#include "mediation/bridge/protocol/NativeObject.h"

namespace Tarnwick::Plugins2::Protocol {

// What the native side reports for one ad client, on any of its threads;
// the receiving client moves to the main thread itself.
class IAdMappingCallback {
public:
    virtual ~IAdMappingCallback() = default;
    virtual void OnAdBiddingSuccess(const std::string& unitId, const NativeObject& mediationAd) = 0;
    virtual void OnAdBiddingFailure(const std::string& unitId, const NativeObject& errorClient) = 0;
    virtual void OnAdLoaded(const std::string& unitId, const NativeObject& mediationAd) = 0;
    virtual void OnAdFailedToLoad(const std::string& unitId, const NativeObject& errorClient) = 0;
    virtual void OnAdFailedToShow(const std::string& unitId, const NativeObject& errorClient) = 0;
    virtual void OnAdImpression(const std::string& unitId) = 0;
    // The amount is a whole number of millionths: 1500000 stands for 1.5 units of the currency.
    virtual void OnAdPaid(const std::string& unitId, std::int64_t valueInMicros, const std::string& currencyCode,
                          const NativeObject& jsonExtraParams) = 0;
    virtual void OnAdClicked(const std::string& unitId) = 0;
    virtual void OnUserEarnedReward(const std::string& unitId) = 0;
    virtual void OnAdClosed(const std::string& unitId) = 0;
    virtual void OnBannerDetailOpened(const std::string& unitId) = 0;
    virtual void OnBannerDetailClosed(const std::string& unitId) = 0;
};

}  // namespace Tarnwick::Plugins2::Protocol
