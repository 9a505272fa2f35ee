#pragma once
#include "engine/scene/Component.h"

namespace engine {
class Image;
}

// The airplane at the tip of the travel ring: it follows the ring's fill
// clockwise, pointing along it.
class AirplaneCtrl : public engine::Component {
public:
    engine::Image* _fillImage = nullptr;
    float _radius = 0.0f;
    bool _isUp = true;

    // Places and turns the airplane for the ring's fill now.
    void Follow();

protected:
    void Update() override { Follow(); }
};
