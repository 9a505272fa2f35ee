/*
 * Chooses the request class for one ad unit by a switch on the load's format and then on whether
 * the unit counts as a single ad, meaning one on a shared client. Each branch passes the same
 * group, parameters and token to the chosen class's Create.
 */
#include "mediation/engine/request/RequestTransformer.h"

#include "mediation/engine/core/Mediation.h"
#include "mediation/engine/group/IRequestGroup.h"
#include "mediation/engine/logic/IControllerLogic.h"
#include "mediation/engine/request/EmptyRequest.h"
#include "mediation/engine/request/SingleBannerRequest.h"
#include "mediation/engine/request/SingleFullScreenRequest.h"
#include "mediation/engine/request/TimesBannerRequest.h"
#include "mediation/engine/request/TimesFullScreenRequest.h"

namespace Tarnwick::Core {

using Tarnwick::Api::AdFormat;

RequestPtr RequestTransformer::ToRequest(IRequestGroup& group, const Api::AdParameterPtr& adParam,
                                         const CancelTokenPtr& tokenSource) {
    const auto* logic = group.ControllerLogic();
    // A group without logic, or logic without request parameters, counts as UnKnown and so ends in
    // the default branch.
    const auto format = logic && logic->ReqParam() ? logic->ReqParam()->AdFormat : AdFormat::UnKnown;
    // A null adParam skips the platform check and leads to the Times kinds.
    const bool single = adParam && Mediation::IsSingleAd(adParam->Platform(), format);
    switch (format) {
        case AdFormat::Banner:
            if (single) return SingleBannerRequest::Create(group, adParam, tokenSource);
            return TimesBannerRequest::Create(group, adParam, tokenSource);
        case AdFormat::Interstitial:
        case AdFormat::Reward:
            if (single) return SingleFullScreenRequest::Create(group, adParam, tokenSource);
            return TimesFullScreenRequest::Create(group, adParam, tokenSource);
        default:
            return EmptyRequest::Create(group, adParam, tokenSource);
    }
}

}  // namespace Tarnwick::Core
