/*
 * Wires a level cascade together: the configuration picks the requests to run, the inherited group
 * runs them, and each single load or failure is passed on to the level update core made from that
 * same configuration.
 */
#include "mediation/engine/group/CsV10RequestGroup.h"

#include "mediation/engine/logic/IControllerLogic.h"

namespace Tarnwick::Core {

// The base gets an empty list because the selection exists only after `_conf` is built. `_core` is
// created from `_conf`, so `_conf` has to stay declared before it.
CsV10RequestGroup::CsV10RequestGroup(IControllerLogic* controllerLogic, std::vector<Api::AdParameterPtr> requests,
                                     const CancelTokenPtr& tokenSource, Tarnwick::Api::Platform csPlatform)
    : ParallaxRequestGroup(controllerLogic, {}, tokenSource),
      _conf(CsConfProvider::GenerateCsConf(controllerLogic->ReqParam(), requests, csPlatform)),
      _core(AbsCsLevelUpdateCore::Create(_conf)) {
    OverriderRequests(_conf.SelectedRequests);
    // The group's own events: the handlers live exactly as long as the group.
    OnSingleLoadedEvent().Add([this](MediationAdPtr ad) { _core->NotifyAdLoadSuccess(ad); });
    OnSingleFailToLoadEvent().Add([this](RequestPtr request, AdErrorPtr error) {
        _core->NotifyAdLoadFailure(request->ReqParam(), request->AdParam(), error);
    });
}

}  // namespace Tarnwick::Core
