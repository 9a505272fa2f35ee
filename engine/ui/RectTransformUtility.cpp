/*
 * Converts points by turning a screen point into a ray, meeting that ray with the rectangle's
 * plane, and taking the hit into local space. Each step builds on the one before, so a null
 * rectangle or a missed plane comes back as false through the whole chain.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/scene/Screen.h"

namespace engine {

namespace {
Vector3 Cross(Vector3 a, Vector3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
}  // namespace

Ray RectTransformUtility::ScreenPointToRay(const Camera* camera, Vector2 screenPoint) {
    if (camera) return camera->ScreenPointToRay(screenPoint);
    // With no camera, pixels serve as world x and y, and the ray runs straight along z from there.
    return {{screenPoint.x, screenPoint.y, 0}, {0, 0, 1}};
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector3& worldPoint) {
    if (!rect) return false;
    Matrix4x4 world = rect->LocalToWorldMatrix();
    // The first two matrix columns are the rectangle's x and y axes in the world, so their cross
    // product is perpendicular to its plane, however it is turned.
    Vector3 normal = Cross(world.GetColumn(0), world.GetColumn(1));
    Ray ray = ScreenPointToRay(camera, screenPoint);
    auto t = ray.IntersectPlane(world.GetPosition(), normal);
    if (!t) return false;
    worldPoint = ray.GetPoint(*t);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    localPoint = rect->InverseTransformPoint(world).XY();
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                                        const Camera* camera) {
    Vector2 local;
    // The conversion fails on a null `rect`, so the right-hand side is not reached with one.
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) && rect->GetRect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 worldPoint) {
    if (!camera) return worldPoint.XY();
    return camera->WorldToScreenPoint(worldPoint).XY();
}

Vector2 RectTransformUtility::WindowToScreenPoint(Vector2 windowPoint) {
    // At height 1080, window y 80 becomes 1000; the same subtraction undoes it.
    return {windowPoint.x, static_cast<float>(Screen::Height()) - windowPoint.y};
}

Vector2 RectTransformUtility::ScreenToWindowPoint(Vector2 screenPoint) {
    return {screenPoint.x, static_cast<float>(Screen::Height()) - screenPoint.y};
}

}  // namespace engine
