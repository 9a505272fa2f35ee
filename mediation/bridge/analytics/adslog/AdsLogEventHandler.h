#pragma once
#include <memory>
#include <vector>

#include "mediation/api/Platform.h"
#include "mediation/api/internal/AdParameter.h"
#include "mediation/api/internal/RequestParameter.h"

namespace Tarnwick::Core {
class IRequestGroup;
}

namespace Tarnwick::Extension::Analytics::AdsLog {

// The per-request trail of one full-screen load run ("adslog_" events).
// The decision logic owns one per run and tells it before its groups
// start. Main thread; make it in a shared_ptr.
class AdsLogEventHandler : public std::enable_shared_from_this<AdsLogEventHandler> {
public:
    // What the log reads of a CsV10 group's level configuration; all
    // default unless a CsV10 logic copies its group's in.
    struct CsConfFields {
        Tarnwick::Api::Platform CsPlatform = Tarnwick::Api::Platform::CoreFramework;
        int Level = 0;
        std::vector<Core::Api::AdParameterPtr> OptimizedSelectCsPlatformRequests;
    };

    explicit AdsLogEventHandler(Core::Api::RequestParameterPtr reqParam) : ReqParam(std::move(reqParam)) {}

    // Follows each single request of the groups; nothing for a banner run.
    void NotifyBeforeStartRequestGroups(const std::vector<std::shared_ptr<Core::IRequestGroup>>& requestGroups);

    const Core::Api::RequestParameterPtr ReqParam;
    CsConfFields CsConf;
};

}  // namespace Tarnwick::Extension::Analytics::AdsLog
