#pragma once

namespace engine {
class CanvasGroup;
class GameObject;
}
class TravelCtrl;

// What the lap reward asks of the screen it opens over (the settle view):
// its travel widget, its object and opacity group to fade it out and back,
// and the call that goes on once the reward has closed.
class ITravelRewardHost {
public:
    virtual ~ITravelRewardHost() = default;
    virtual TravelCtrl* TravelPlan() const = 0;
    virtual engine::GameObject* HostObject() const = 0;
    virtual engine::CanvasGroup* HostGroup() const = 0;
    virtual void TravelRewardReturn(int totalStart) = 0;
};
