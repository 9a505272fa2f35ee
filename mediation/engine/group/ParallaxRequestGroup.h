#pragma once
#include "mediation/engine/group/BaseRequestGroup.h"

namespace Tarnwick::Core {

// Starts all its units, one frame apart, and once every one has finished
// keeps the best ad they loaded.
class ParallaxRequestGroup : public BaseRequestGroup {
public:
    using BaseRequestGroup::BaseRequestGroup;

protected:
    void StartRequestGroup() override;

private:
    static engine::Task<> Run(std::shared_ptr<ParallaxRequestGroup> self);
};

}  // namespace Tarnwick::Core
