#pragma once
#include "engine/core/Event.h"

// The tutorial as the ad placements see it. The tutorial manager, a later
// layer, implements it; the root wires it (Wired<IGuideState>).
class IGuideState {
public:
    virtual ~IGuideState() = default;
    virtual bool IsGuiding() const = 0;
    // Raised when a tutorial starts and when it ends.
    virtual engine::Event<>& GuideStarted() = 0;
    virtual engine::Event<>& GuideEnded() = 0;
};
