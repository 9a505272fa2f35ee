/*
 * Works out waypoints for curved flights and gives them to a path tween on the element's local
 * position. Both flight methods read the start from the element when called, so it must already
 * stand there, and `rt` must not be null. The tween holds the element through a Ref and moves
 * nothing once it is gone.
 */
#include "game/ui/widgets/DTAnimation.h"

#include <cmath>
#include <stdexcept>

#include "engine/anim/Tweens.h"
#include "engine/scene/Ref.h"

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr int kSamplesPerSegment = 10;

engine::Tween LocalPathTween(engine::RectTransform* rt, std::vector<Vector3> waypoints, float duration,
                             engine::PathType type) {
    engine::Ref<engine::RectTransform> ref(rt);
    return engine::Tweens::PathTween(
               [ref] { return ref ? ref->LocalPosition() : Vector3{}; },
               [ref](Vector3 p) {
                   if (ref) ref->SetLocalPosition(p);
               },
               std::move(waypoints), duration, type, kSamplesPerSegment)
        .SetTarget(rt);
}

}  // namespace

engine::Tween DTAnimation::DOCustomPathAndScale(engine::RectTransform* rt, engine::Sequence* sequence, bool isUp,
                                                bool isRight, Vector2 endPosition, Vector2 endScale,
                                                float flyDuration, float scaleDuration, engine::PathType type,
                                                engine::Ease pathEase, engine::Ease scaleEase, float height,
                                                float lengthScale) {
    Vector2 start = rt->LocalPosition().XY();
    auto [c1, c2] = CalculateControlPoint(start, endPosition, isUp, isRight, height, lengthScale);
    auto path = LocalPathTween(rt, {Vector3(endPosition), Vector3(c1), Vector3(c2)}, flyDuration, type);
    path.SetEase(pathEase);
    if (sequence && *sequence) {
        engine::Ref<engine::RectTransform> ref(rt);
        auto scale = engine::Tweens::To([ref] { return ref ? ref->LocalScale() : Vector3::One(); },
                                        [ref](Vector3 s) {
                                            if (ref) ref->SetLocalScale(s);
                                        },
                                        Vector3(endScale.x, endScale.y, 0), scaleDuration)
                         .SetEase(scaleEase)
                         .SetTarget(rt);
        // The path goes in first, so that the scale is joined to it and not to whatever the
        // sequence held before.
        sequence->Append(path);
        sequence->Join(scale);
    }
    return path;
}

std::pair<Vector2, Vector2> DTAnimation::CalculateControlPoint(Vector2 startPoint, Vector2 endPoint, bool isUp,
                                                               bool isRight, float height, float lengthScale) {
    // A zero chord has no direction; no caller passes one, and the points
    // then collapse onto the start instead of turning into NaN.
    float length = Vector2::Distance(startPoint, endPoint);
    if (length <= 0) return {startPoint, startPoint};
    // Rounding can push the ratio just past 1, where acos would give NaN. The angle lies between 0
    // and 180 degrees and so does not tell whether the end is above or below the start.
    float theta = std::acos(std::clamp((endPoint.x - startPoint.x) / length, -1.0f, 1.0f));
    float a = length * lengthScale;
    float half = (length - a) / 2;
    // The first point is reached from the start by a slanted line of length `r`, turned by `phi`
    // from the chord. From (0, 0) to (0, 100) with height 30, lengthScale 0.2 and both flags true:
    // a = 20, half = 40, r = 50, and the points are (30, 40) and (30, 60).
    float r = std::sqrt(height * height + half * half);
    // `r` is 0 when the height is 0 and lengthScale is 1; the check avoids dividing by it.
    float phi = r > 0 ? std::acos(std::clamp(half / r, -1.0f, 1.0f)) : 0.0f;
    // A false flag mirrors both points about the start, isRight horizontally and isUp vertically.
    float sx = isRight ? 1.0f : -1.0f;
    float sy = isUp ? 1.0f : -1.0f;
    Vector2 first{startPoint.x + sx * r * std::cos(theta - phi), startPoint.y + sy * r * std::sin(theta - phi)};
    Vector2 second{first.x + sx * a * std::cos(theta), first.y + sy * a * std::sin(theta)};
    return {first, second};
}

engine::Tween DTAnimation::DOPathForCubicBezierFromAngle(engine::RectTransform* rt, Vector2 endPosition,
                                                         float duration, float curveAngleDeg, bool isUp,
                                                         engine::PathType type) {
    Vector2 start = rt->LocalPosition().XY();
    // Throws when the element already stands at the end position or the angle is out of range,
    // before a tween is made.
    Vector2 c = GetPointC(start, endPosition, curveAngleDeg, isUp);
    return LocalPathTween(rt, {Vector3(start), Vector3(c), Vector3(endPosition)}, duration, type);
}

Vector2 DTAnimation::GetPointC(Vector2 A, Vector2 B, float angleCAB, bool isClockwise) {
    float ab = Vector2::Distance(A, B);
    if (ab <= 0 || angleCAB <= 0 || angleCAB >= 90) {
        throw std::invalid_argument("AB 距离必须大于 0 且 angleCAB 必须在 (0, 90) 之间");
    }
    float rho = angleCAB * 0.017453292f;
    float delta = std::atan2(B.y - A.y, B.x - A.x) + (isClockwise ? -rho : rho);
    // Half the base over the cosine gives the side AC; at 90 degrees the cosine would be zero. For
    // A (0, 0), B (100, 0) and 45 degrees the side is about 70.7 and C is (50, 50), or (50, -50)
    // clockwise.
    float m = ab / (2 * std::cos(rho));
    return A + Vector2(std::cos(delta), std::sin(delta)) * m;
}
