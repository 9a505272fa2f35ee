/*
 * Connects the events of request groups to one log handler per single request. A request event
 * creates the handler and files it in a map shared by the callbacks of all groups; later bidding
 * and load results look it up by the same key and are passed on. The callbacks own the map and the
 * run's handler, so both last as long as the subscriptions do.
 */
#include "mediation/bridge/analytics/adslog/AdsLogEventHandler.h"

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Format.h"
#include "mediation/bridge/analytics/adslog/SingleAdLogEventHandler.h"
#include "mediation/engine/group/IRequestGroup.h"

namespace Tarnwick::Extension::Analytics::AdsLog {

namespace {

using Handlers = std::map<std::string, std::shared_ptr<SingleAdLogEventHandler>>;

// "<group>_<step>_<unit id>"; the group by its identity.
std::string GenerateKey(const Core::IRequestGroup* requestGroup, const Core::Api::AdParameter& adParam) {
    // The address keeps equal steps and unit ids of different groups apart: a group at address
    // 4096 with step 2 and unit "u1" gives "4096_2_u1".
    return engine::Format("{0}_{1}_{2}", static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(requestGroup)),
                          adParam.AdStep, adParam.SdkUnitId());
}

std::shared_ptr<SingleAdLogEventHandler> Find(const Handlers& handlers, const Core::IRequestGroup* group,
                                              const Core::Api::AdParameterPtr& adParam) {
    // A result without an ad parameter, or for a request never filed, finds nothing and is then
    // ignored by the callers.
    if (!adParam) return nullptr;
    const auto it = handlers.find(GenerateKey(group, *adParam));
    return it == handlers.end() ? nullptr : it->second;
}

}  // namespace

void AdsLogEventHandler::NotifyBeforeStartRequestGroups(
    const std::vector<std::shared_ptr<Core::IRequestGroup>>& requestGroups) {
    // The per-request handlers read ReqParam without a check, so a run without one must stop here.
    if (!ReqParam || ReqParam->AdFormat == Tarnwick::Api::AdFormat::Banner) return;
    auto handlers = std::make_shared<Handlers>();
    // Needs this object to be owned by a shared_ptr already; otherwise shared_from_this throws
    // std::bad_weak_ptr.
    auto self = shared_from_this();
    for (const auto& group : requestGroups) {
        if (!group) continue;
        // The raw pointer serves only as part of the key and is not dereferenced in the callbacks.
        const Core::IRequestGroup* key = group.get();
        group->OnSingleRequestEvent().Add([self, handlers, key](Core::RequestPtr request) {
            const auto adParam = request ? request->AdParam() : nullptr;
            if (!adParam) return;
            // A second request with the same key replaces the first handler in the map, and later
            // results go to the new one. The handler is filed before it is told of the request, so
            // a result that arrives during that call already finds it.
            auto handler = std::make_shared<SingleAdLogEventHandler>(self);
            (*handlers)[GenerateKey(key, *adParam)] = handler;
            handler->OnSingleRequestEvent(request);
        });
        group->OnSingleBiddingSuccessEvent().Add([handlers, key](Core::MediationAdPtr ad) {
            if (!ad) return;
            if (auto handler = Find(*handlers, key, ad->AdParam())) handler->OnSingleBiddingSuccessEvent(ad);
        });
        group->OnSingleBiddingFailureEvent().Add([handlers, key](Core::RequestPtr request, Core::AdErrorPtr error) {
            if (!request) return;
            if (auto handler = Find(*handlers, key, request->AdParam())) handler->OnAdsError(AdsErrorType::BiddingError, error);
        });
        group->OnSingleLoadedEvent().Add([handlers, key](Core::MediationAdPtr ad) {
            if (!ad) return;
            if (auto handler = Find(*handlers, key, ad->AdParam())) handler->OnSingleLoadedEvent(ad);
        });
        group->OnSingleFailToLoadEvent().Add([handlers, key](Core::RequestPtr request, Core::AdErrorPtr error) {
            if (!request) return;
            if (auto handler = Find(*handlers, key, request->AdParam())) handler->OnAdsError(AdsErrorType::LoadError, error);
        });
    }
}

}  // namespace Tarnwick::Extension::Analytics::AdsLog
