/*
 * Sets an object's position and rotation from an image's fill amount.
 */
#include "game/features/travel/AirplaneCtrl.h"

#include <cmath>
#include <numbers>

#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"

void AirplaneCtrl::Follow() {
    if (!_fillImage) return;
    const float f = _fillImage->FillAmount();
    const float a = f * 2.0f * std::numbers::pi_v<float>;
    // A fill of 0.25 gives (_radius, 0) and a turn of -90 degrees; with _isUp false the position
    // is (-_radius, 0).
    const float x = _radius * std::sin(a), y = _radius * std::cos(a);
    auto* t = GetTransform();
    t->SetLocalPosition(_isUp ? engine::Vector3{x, y, 0.0f} : engine::Vector3{-x, -y, 0.0f});
    t->SetLocalEulerAngles({0.0f, 0.0f, f * -360.0f});
}
