/*
 * Converts points between world space and screen pixels from the object's position and rotation
 * and the lens settings. Both directions pass through camera space, where the view's half height
 * and half width at the point's depth scale coordinates to -1..1. Nothing is cached, so each call
 * uses the current transform and screen size.
 */
#include "engine/scene/Camera.h"

#include <cmath>

#include "engine/scene/Screen.h"
#include "engine/scene/Transform.h"

namespace engine {

engine::Rect Camera::PixelRect() const {
    return {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

float Camera::Aspect() const {
    auto r = PixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::CameraToWorldMatrix() const {
    Transform* t = GetTransform();
    return Matrix4x4::TRS(t->Position(), t->EulerAngles(), Vector3::One());
}

// In orthographic mode the distance has no effect: size 5 on a screen 1000 pixels high gives 10 /
// 1000 = 0.01.
float Camera::WorldUnitsPerPixel(float distance) const {
    float h = PixelRect().height;
    if (h <= 0) return 0;
    float viewHeight = orthographic_ ? 2.0f * orthographicSize_
                                     : 2.0f * distance * std::tan(fieldOfView_ * 0.5f * kDeg2Rad);
    return viewHeight / h;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 p = WorldToCameraMatrix().MultiplyPoint(world);
    auto r = PixelRect();
    // Half extents of the view at the point's depth.
    float halfH = orthographic_ ? orthographicSize_ : p.z * std::tan(fieldOfView_ * 0.5f * kDeg2Rad);
    float halfW = halfH * Aspect();
    // In perspective a point at the camera's own depth has a view of zero extent; it goes to the
    // screen centre rather than dividing by zero.
    if (halfH == 0) return {r.x + r.width * 0.5f, r.y + r.height * 0.5f, p.z};
    return {r.x + (p.x / halfW * 0.5f + 0.5f) * r.width, r.y + (p.y / halfH * 0.5f + 0.5f) * r.height, p.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    auto r = PixelRect();
    // Maps pixels to -1..1 across the view: with a width of 800, x = 600 gives 0.5.
    float nx = r.width > 0 ? (screen.x - r.x) / r.width * 2.0f - 1.0f : 0.0f;
    float ny = r.height > 0 ? (screen.y - r.y) / r.height * 2.0f - 1.0f : 0.0f;
    float halfH = orthographic_ ? orthographicSize_ : screen.z * std::tan(fieldOfView_ * 0.5f * kDeg2Rad);
    float halfW = halfH * Aspect();
    return CameraToWorldMatrix().MultiplyPoint({nx * halfW, ny * halfH, screen.z});
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    Matrix4x4 toWorld = CameraToWorldMatrix();
    if (orthographic_) {
        Vector3 origin = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane_});
        return {origin, toWorld.MultiplyVector({0, 0, 1})};
    }
    Vector3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane_});
    Vector3 eye = toWorld.GetPosition();
    Vector3 d = nearPoint - eye;
    float length = d.Magnitude();
    // In perspective with a near plane of 0 the near point falls on the eye, so the ray takes the
    // camera's forward direction.
    return {nearPoint, length > 0 ? d / length : toWorld.MultiplyVector({0, 0, 1})};
}

}  // namespace engine
