/*
 * Carries one fill from its request to its show. Construction checks the parameters, settles
 * whether the fill is a duplicate and reads value and network from the plugin ad. Show stores the
 * trigger, reports the call and ends in the derived kind's ShowImpl, while the readiness and
 * destroy calls go to the request's client under the unit id. The bidding calls act for Facebook
 * only and reach the client through a cast to an optional interface.
 */
#include "mediation/api/ads/MediationAd.h"

#include <stdexcept>
#include <typeinfo>

#include "core/threading/MainThreadContext.h"
#include "engine/core/Format.h"
#include "mediation/api/ads/AdValueTransformer.h"
#include "mediation/api/ads/DuplicateAdProcessor.h"
#include "mediation/api/ads/RevenuePluginAd.h"
#include "mediation/api/internal/AdParameter.h"
#include "mediation/api/internal/RequestParameter.h"
#include "mediation/bridge/analytics/MediationAnalyticApi.h"
#include "mediation/bridge/platforms/ApplovinPlatformClient.h"
#include "mediation/engine/core/Mediation.h"
#include "mediation/engine/models/TriggerData.h"
#include "mediation/engine/request/IRequest.h"
#include "mediation/engine/utils/GameTime.h"

namespace Tarnwick::Core {

using Tarnwick::Api::AdFormat;
using Tarnwick::Api::Platform;

namespace {

// Runs while _request is initialized, before the members declared after it read their parameters
// through that pointer, so a null request ends in this exception and not in a null dereference.
std::shared_ptr<IRequest> CheckRequest(std::shared_ptr<IRequest> request) {
    if (!request || !request->ReqParam() || !request->AdParam()) {
        throw std::invalid_argument("an ad needs its request and unit parameters");
    }
    return request;
}

}  // namespace

// The duplicate check calls back into the half-built object. Virtual calls made during
// construction reach MediationAd's own getters, so an override in a derived kind has no effect
// there.
MediationAd::MediationAd(std::shared_ptr<IRequest> request, PluginAdPtr pluginAd)
    : _request(CheckRequest(std::move(request))),
      _pluginAd(pluginAd),
      _reqParam(_request->ReqParam()),
      _adParam(_request->AdParam()) {
    // The check reads only what is set so far: the parameters and the fill.
    _isDuplicateAd = DuplicateAdProcessor::IsDuplicateAd(*this);
    _adClient = _request->AdClient();
    _createdTime = GameTime::GetTimestamps();
    ExtractDataFromPluginAd(std::move(pluginAd));
}

// Also runs for a newer fill of a living ad. The value is replaced, while the created time, the
// winner flag and the duplicate answer stay those of the first fill.
void MediationAd::ExtractDataFromPluginAd(PluginAdPtr pluginAd) {
    _pluginAd = std::move(pluginAd);
    _value = AdValueTransformer::Transform(_pluginAd.get(), *_adParam);
    const auto platform = _adParam->Platform();
    // The null test must precede typeid, which throws std::bad_typeid for a dereferenced null
    // pointer. typeid matches the exact class, which makes the static_cast below valid.
    if (!Mediation::IsMediationPlatform(platform) || !_pluginAd || typeid(*_pluginAd) != typeid(RevenuePluginAd)) return;
    const auto& revenueAd = static_cast<const RevenuePluginAd&>(*_pluginAd);
    _extraData.NetworkId = revenueAd.GetNetworkId(platform);
    _extraData.NetworkName = revenueAd.GetNetworkName();
    _extraData.NetworkPlacement = revenueAd.GetNetworkPlacement();
}

void MediationAd::SetIsWinner(bool winner) {
    if (!winner || _isWinner) return;
    // Set before the event, so a handler that calls SetIsWinner again does not fire it twice.
    _isWinner = true;
    _onWinnerEvent.Invoke();
}

bool MediationAd::IsReady() { return _adClient && _adClient->IsReady(UnitId()); }

bool MediationAd::Invalidate() const {
    // Times are whole milliseconds, so an age of 1799999 is still fresh and 1800000 is stale.
    return GameTime::GetTimestamps() - _createdTime > CacheInvalidateTimeInMillSeconds - 1;
}

bool MediationAd::IsSameTo(const IMediationAd* other) const {
    if (other == this) return true;
    if (other == nullptr) return false;
    const auto otherPluginAd = other->PluginAd();
    const auto id = _pluginAd ? _pluginAd->Id() : std::nullopt;
    const auto otherId = otherPluginAd ? otherPluginAd->Id() : std::nullopt;
    // Two absent ids do not count as equal; an ad without an id is the same only as itself, by the
    // pointer test above.
    if (!id || !otherId) return false;
    if (!Mediation::IsSingleAd(_adParam->Platform(), _reqParam->AdFormat)) return false;
    const auto otherReqParam = other->ReqParam();
    const auto otherAdParam = other->AdParam();
    if (!otherReqParam || !otherAdParam) return false;
    return _reqParam->AdFormat == otherReqParam->AdFormat &&
           _adParam->Medium.platform_id == otherAdParam->Medium.platform_id &&
           _adParam->ReqSdkUnitId == otherAdParam->ReqSdkUnitId && *id == *otherId;
}

void MediationAd::Show(const std::shared_ptr<Core::TriggerData>& triggerData) {
    Plinthar::GameServices::MainThreadContext::CheckMainThread();
    if (!triggerData) throw std::invalid_argument("triggerData can not be null");
    // Stored before any event, so a handler that asks for TriggerData gets this show's trigger. A
    // later Show replaces it.
    _triggerData = triggerData;
    const bool banner = _reqParam->AdFormat == AdFormat::Banner;
    // lock gives null when no shared_ptr owns the ad, where shared_from_this would throw.
    const MediationAdPtr self = weak_from_this().lock();
    if (!_callShowEventDispatched) {
        _callShowTime = GameTime::GetTimestamps();
        // Raised before the event, so a Show called from a handler does not send it again. The
        // call time likewise stays that of the first Show.
        _callShowEventDispatched = true;
        if (banner) Extension::Analytics::MediationAnalyticApi::CallShowBanner(self);
        _onCallShowMethodEvent.Invoke();
    }
    // A banner's first Show sends both reports, and a repeated one sends just this.
    if (banner) Extension::Analytics::MediationAnalyticApi::CallShowBannerEveryTime(self);
    // MAX full-screen ads carry the scene and the game's context into their
    // own revenue reports.
    if (_adParam->Platform() == Platform::Applovin && _reqParam->AdFormat != AdFormat::Banner && _adClient) {
        // Both parameters are set before ShowImpl, so the client has them when the ad is shown.
        _adClient->SetExtraParameter(UnitId(), KeyShowScene, triggerData->Scene());
        _adClient->SetExtraParameter(UnitId(), KeyCustomData,
                                     Extension::ApplovinPlatformClient::GetMaxCustomData(triggerData->LocalExtraParams()));
    }
    ShowImpl();
}

void MediationAd::Destroy() {
    if (_adClient) _adClient->Destroy(UnitId());
}

bool MediationAd::IsFacebook() const { return _adParam->Platform() == Platform::Facebook; }

bool MediationAd::IsInterceptAdCreativeRequest() {
    if (!IsFacebook()) return false;
    // The cast gives null for a missing client as well as for one without the bidding interface,
    // and the answer is then false.
    auto* api = dynamic_cast<Plugins2::Protocol::IBiddingAdApi*>(_adClient.get());
    return api != nullptr && api->IsInterceptAdCreativeRequest(UnitId());
}

void MediationAd::NotifyLoadAdCreative(RequestFacebookCreativeReason reason) {
    if (!IsFacebook()) return;
    // Listeners hear of the request before the client does, and even when the client lacks the
    // bidding interface.
    _onBiddingCreativeRequestEvent.Invoke(reason);
    if (auto* api = dynamic_cast<Plugins2::Protocol::IBiddingAdApi*>(_adClient.get())) api->NotifyLoadAdCreative(UnitId());
}

void MediationAd::NotifyNotLoadAdCreative() {
    if (!IsFacebook()) return;
    if (auto* api = dynamic_cast<Plugins2::Protocol::IBiddingAdApi*>(_adClient.get())) {
        api->NotifyNotLoadAdCreative(UnitId());
    }
}

void MediationAd::NotifyWin(const std::string& unitId) {
    if (!IsFacebook()) return;
    // Passes on the caller's unit id, not the ad's own.
    if (auto* notifier = dynamic_cast<Plugins2::Protocol::IAdNotifier*>(_adClient.get())) notifier->NotifyWin(unitId);
}

void MediationAd::NotifyLoss(const std::string& unitId) {
    if (!IsFacebook()) return;
    if (auto* notifier = dynamic_cast<Plugins2::Protocol::IAdNotifier*>(_adClient.get())) notifier->NotifyLoss(unitId);
}

std::string MediationAd::ToString() const {
    // The client by its plug-in handle.
    const std::string client = _adClient ? std::to_string(_adClient->UniqueId()) : std::string("null");
    return engine::Format("{0}: {1}, {2}: {3}, {4}: {5}", "_adClient", client, "AdParam", _adParam->ToString(), "_value",
                          _value);
}

std::string MediationAd::ToSimpleString() const {
    return engine::Format("RequestKey: {0},AdFormat: {1} {2}, {3}: {4}", _reqParam->RequestKey,
                          Tarnwick::Api::ToString(_reqParam->AdFormat), _adParam->ToSimpleString(), "_value", _value);
}

}  // namespace Tarnwick::Core
