/*
 * Forwards the three kinds of load unchanged to one API captured at construction, so a decorator
 * that overrides a single load keeps the plain behaviour of the others. The captured pointer
 * shares ownership, so the wrapped API lives at least as long as the decorator, even if another
 * API is put in force meanwhile.
 */
#include "mediation/api/internal/MergeMediationApi.h"

#include <stdexcept>

#include "mediation/engine/core/Mediation.h"

namespace Tarnwick::Core::Api {

MergeMediationApi::MergeMediationApi() : MergeMediationApi(Mediation::Instance().ApiPtr()) {}

MergeMediationApi::MergeMediationApi(std::shared_ptr<IMediationApi> originApi) : _originApi(std::move(originApi)) {
    // Checked once here, so OriginApi() and the three loads can dereference the pointer without
    // testing it again.
    if (!_originApi) throw std::invalid_argument("originApi");
}

void MergeMediationApi::LoadBanner(const std::shared_ptr<BannerRequestParameter>& reqParam,
                                   SingleLoadedHandler onRawSingleLoadedEvent, SingleLoadedHandler onSingleLoadedEvent,
                                   SessionCallback onSessionCallback) {
    _originApi->LoadBanner(reqParam, std::move(onRawSingleLoadedEvent), std::move(onSingleLoadedEvent),
                           std::move(onSessionCallback));
}

void MergeMediationApi::LoadInterstitial(const RequestParameterPtr& reqParam, SingleLoadedHandler onSingleLoadedEvent,
                                         SessionCallback onSessionCallback) {
    _originApi->LoadInterstitial(reqParam, std::move(onSingleLoadedEvent), std::move(onSessionCallback));
}

void MergeMediationApi::LoadReward(const RequestParameterPtr& reqParam, SingleLoadedHandler onSingleLoadedEvent,
                                   SessionCallback onSessionCallback) {
    _originApi->LoadReward(reqParam, std::move(onSingleLoadedEvent), std::move(onSessionCallback));
}

}  // namespace Tarnwick::Core::Api
