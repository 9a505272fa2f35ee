#pragma once
#include <cmath>
#include <optional>

#include "engine/core/Math.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction;  // not necessarily unit length

    Vector3 GetPoint(float t) const { return origin + direction * t; }

    // Where the line meets the plane through `point` with `normal`, as a
    // multiple of `direction` (either side of the origin); none when the
    // line runs parallel to the plane.
    std::optional<float> IntersectPlane(Vector3 point, Vector3 normal) const {
        float denom = Vector3::Dot(direction, normal);
        if (std::fabs(denom) < 1e-12f) return std::nullopt;
        return Vector3::Dot(point - origin, normal) / denom;
    }
};

}  // namespace engine
