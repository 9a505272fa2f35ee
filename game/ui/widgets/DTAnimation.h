#pragma once
#include <utility>

#include "engine/anim/Ease.h"
#include "engine/anim/Sequence.h"
#include "engine/anim/Tween.h"
#include "engine/anim/TweenPath.h"
#include "engine/core/Math.h"
#include "engine/scene/RectTransform.h"

// Curved flights of UI elements, in the element's local space.
class DTAnimation {
public:
    // Arched flight from the element's local position to `endPosition`
    // (waypoints: end, first control, second control). With a sequence the
    // path is appended to it and a scale to `endScale` is joined; without
    // one only the path tween is made.
    static engine::Tween DOCustomPathAndScale(engine::RectTransform* rt, engine::Sequence* sequence, bool isUp,
                                              bool isRight, engine::Vector2 endPosition, engine::Vector2 endScale,
                                              float flyDuration, float scaleDuration, engine::PathType type,
                                              engine::Ease pathEase, engine::Ease scaleEase, float height,
                                              float lengthScale);

    // The two control points of the arch over the chord from start to end:
    // `height` off the chord, `lengthScale` of its length apart.
    static std::pair<engine::Vector2, engine::Vector2> CalculateControlPoint(engine::Vector2 startPoint,
                                                                             engine::Vector2 endPoint, bool isUp,
                                                                             bool isRight, float height,
                                                                             float lengthScale);

    // Flight through the tip of the triangle on the chord whose base angles
    // are `curveAngleDeg`.
    static engine::Tween DOPathForCubicBezierFromAngle(engine::RectTransform* rt, engine::Vector2 endPosition,
                                                       float duration, float curveAngleDeg, bool isUp,
                                                       engine::PathType type);

    // The tip C of the isosceles triangle on AB with base angles `angleCAB`
    // (degrees, strictly between 0 and 90), left of A->B, right of it when
    // `isClockwise`. Throws std::invalid_argument otherwise or when A == B.
    static engine::Vector2 GetPointC(engine::Vector2 A, engine::Vector2 B, float angleCAB, bool isClockwise);
};
