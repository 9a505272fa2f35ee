#pragma once
#include <memory>
#include <vector>

#include "mediation/engine/group/CsConfProvider.h"
#include "mediation/engine/group/CsLevelUpdateCore.h"
#include "mediation/engine/group/ParallaxRequestGroup.h"

namespace Tarnwick::Core {

// A level cascade: of the cascade platform's units only the stored level's
// window of three runs, with the other (bidding) units, all at once; the
// outcomes of the window move the level for the next loads.
class CsV10RequestGroup : public ParallaxRequestGroup {
public:
    CsV10RequestGroup(IControllerLogic* controllerLogic, std::vector<Api::AdParameterPtr> requests,
                      const CancelTokenPtr& tokenSource, Tarnwick::Api::Platform csPlatform);

    const CsConfProvider::Conf& GetCsConf() const { return _conf; }

private:
    CsConfProvider::Conf _conf;
    std::unique_ptr<ICsLevelUpdateCore> _core;
};

}  // namespace Tarnwick::Core
