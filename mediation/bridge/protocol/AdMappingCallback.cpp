/*
 * Relays ad events to a weakly held target, one method per event. Each method takes a strong
 * reference for the length of its call and hands over the arguments as they came. Nothing is
 * stored, counted or put in order here, so repeated reports reach the target as often as they
 * arrive. Once the target is gone, a call does nothing and leaves no log line.
 */
#include "mediation/bridge/protocol/AdMappingCallback.h"

namespace Tarnwick::Plugins2::Core {

void AdMappingCallback::OnAdBiddingSuccess(const std::string& unitId, const Protocol::NativeObject& mediationAd) {
    // lock() tests for the target and takes it in one step. The shared pointer then keeps it alive
    // until its handler returns, even if its owner lets go in the meantime.
    if (auto target = _mappingCallback.lock()) target->OnAdBiddingSuccess(unitId, mediationAd);
}
void AdMappingCallback::OnAdBiddingFailure(const std::string& unitId, const Protocol::NativeObject& errorClient) {
    if (auto target = _mappingCallback.lock()) target->OnAdBiddingFailure(unitId, errorClient);
}
void AdMappingCallback::OnAdLoaded(const std::string& unitId, const Protocol::NativeObject& mediationAd) {
    if (auto target = _mappingCallback.lock()) target->OnAdLoaded(unitId, mediationAd);
}
void AdMappingCallback::OnAdFailedToLoad(const std::string& unitId, const Protocol::NativeObject& errorClient) {
    if (auto target = _mappingCallback.lock()) target->OnAdFailedToLoad(unitId, errorClient);
}
void AdMappingCallback::OnAdFailedToShow(const std::string& unitId, const Protocol::NativeObject& errorClient) {
    if (auto target = _mappingCallback.lock()) target->OnAdFailedToShow(unitId, errorClient);
}
void AdMappingCallback::OnAdImpression(const std::string& unitId) {
    if (auto target = _mappingCallback.lock()) target->OnAdImpression(unitId);
}
void AdMappingCallback::OnAdPaid(const std::string& unitId, std::int64_t valueInMicros, const std::string& currencyCode,
                                 const Protocol::NativeObject& jsonExtraParams) {
    // The amount is passed on as the integer it came as; any conversion is left to the target.
    if (auto target = _mappingCallback.lock()) target->OnAdPaid(unitId, valueInMicros, currencyCode, jsonExtraParams);
}
void AdMappingCallback::OnAdClicked(const std::string& unitId) {
    if (auto target = _mappingCallback.lock()) target->OnAdClicked(unitId);
}
void AdMappingCallback::OnUserEarnedReward(const std::string& unitId) {
    if (auto target = _mappingCallback.lock()) target->OnUserEarnedReward(unitId);
}
void AdMappingCallback::OnAdClosed(const std::string& unitId) {
    if (auto target = _mappingCallback.lock()) target->OnAdClosed(unitId);
}
void AdMappingCallback::OnBannerDetailOpened(const std::string& unitId) {
    if (auto target = _mappingCallback.lock()) target->OnBannerDetailOpened(unitId);
}
void AdMappingCallback::OnBannerDetailClosed(const std::string& unitId) {
    if (auto target = _mappingCallback.lock()) target->OnBannerDetailClosed(unitId);
}

}  // namespace Tarnwick::Plugins2::Core
