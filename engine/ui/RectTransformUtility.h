#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Ray.h"
#include "engine/scene/RectTransform.h"

namespace engine {

// Conversions between screen points and rectangles. Screen points are
// pixels from the bottom-left, y up; `camera` is the canvas's event camera,
// none for overlay canvases (whose world units are screen pixels).
class RectTransformUtility {
public:
    static Ray ScreenPointToRay(const Camera* camera, Vector2 screenPoint);
    // Where the screen point's ray meets the rectangle's plane; false when
    // it runs parallel to it.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector3& worldPoint);
    // The same in the rectangle's local space (pivot at the origin).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                             const Camera* camera = nullptr);
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 worldPoint);

    // Window pixels (origin top-left, y down, as SDL reports the mouse) to
    // screen points and back.
    static Vector2 WindowToScreenPoint(Vector2 windowPoint);
    static Vector2 ScreenToWindowPoint(Vector2 screenPoint);
};

}  // namespace engine
