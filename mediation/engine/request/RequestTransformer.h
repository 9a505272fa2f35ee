#pragma once
#include "mediation/api/internal/AdParameter.h"
#include "mediation/engine/request/IRequest.h"
#include "mediation/engine/session/CancelToken.h"

namespace Tarnwick::Core {

// Picks a unit's request kind by the load's format and whether the unit's
// network shares one client per format (AppLovin banners and rewarded ads).
class RequestTransformer {
public:
    static RequestPtr ToRequest(IRequestGroup& group, const Api::AdParameterPtr& adParam,
                                const CancelTokenPtr& tokenSource);
};

}  // namespace Tarnwick::Core
