#pragma once
#include "mediation/engine/group/BaseRequestGroup.h"

namespace Tarnwick::Core {

// A waterfall: its units one after another, in the order given (highest
// configured value first), until one fills or an ad loaded elsewhere makes
// the rest pointless.
class SerialRequestGroup : public BaseRequestGroup {
public:
    using BaseRequestGroup::BaseRequestGroup;

    // Units from `targetSequence` on rank below an ad already loaded: they
    // are not tried, and a running one among them is stopped. Only a smaller
    // cut-off replaces a set one.
    void CancelWithSequence(int targetSequence);

    int CurrentSequence() const { return _currentSequence; }
    int TargetSequence() const { return _targetSequence; }

protected:
    void StartRequestGroup() override;

private:
    static engine::Task<> Run(std::shared_ptr<SerialRequestGroup> self);

    int _currentSequence = -1;
    int _targetSequence = -1;
};

}  // namespace Tarnwick::Core
