#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "mediation/api/Platform.h"
#include "mediation/api/internal/AdParameter.h"
#include "mediation/api/internal/RequestParameter.h"
#include "mediation/engine/group/CsConfProvider.h"

namespace Tarnwick::Core {
class IRequestGroup;
}

namespace Tarnwick::Extension::Analytics::AdsLog {

// The per-request trail of one full-screen load run ("adslog_" events).
// The decision logic owns one per run and tells it before its groups
// start. Main thread; make it in a shared_ptr.
class AdsLogEventHandler : public std::enable_shared_from_this<AdsLogEventHandler> {
public:
    explicit AdsLogEventHandler(Core::Api::RequestParameterPtr reqParam) : ReqParam(std::move(reqParam)) {}

    // Follows each single request of the groups; nothing for a banner run.
    void NotifyBeforeStartRequestGroups(const std::vector<std::shared_ptr<Core::IRequestGroup>>& requestGroups);

    const Core::Api::RequestParameterPtr ReqParam;
    // The level configuration of a level-cascade load's group; none for
    // the other logics, whose requests carry no tier.
    std::optional<Core::CsConfProvider::Conf> CsConf;
};

}  // namespace Tarnwick::Extension::Analytics::AdsLog
