#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Matrix4x4.h"
#include "engine/scene/Ray.h"

namespace engine {

// A camera over the whole screen, looking along its object's +z. Screen
// points are pixels from the bottom-left, y up; their z is the distance in
// front of the camera.
class Camera : public Component {
public:
    bool Orthographic() const { return orthographic_; }
    void SetOrthographic(bool v) { SceneChanges::Set(orthographic_, v); }
    // Half the view's height in world units (orthographic).
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float v) { SceneChanges::Set(orthographicSize_, v); }
    // Vertical, degrees (perspective).
    float FieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float v) { SceneChanges::Set(fieldOfView_, v); }
    float NearClipPlane() const { return nearClipPlane_; }
    void SetNearClipPlane(float v) { SceneChanges::Set(nearClipPlane_, v); }
    float FarClipPlane() const { return farClipPlane_; }
    void SetFarClipPlane(float v) { SceneChanges::Set(farClipPlane_, v); }

    // A camera with a target draws into it, when rendered, instead of onto
    // the screen (see UIRenderer::RenderCamera); its canvases leave the frame.
    const RenderTexturePtr& TargetTexture() const { return targetTexture_; }
    void SetTargetTexture(RenderTexturePtr target) {
        targetTexture_ = std::move(target);
        SceneChanges::NoteStructure();
    }
    Color BackgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color color) { SceneChanges::Set(backgroundColor_, color); }

    engine::Rect PixelRect() const;
    float Aspect() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Ray ScreenPointToRay(Vector2 screen) const;
    // World size of one screen pixel at `distance` in front of the camera.
    float WorldUnitsPerPixel(float distance) const;

    // Camera space (x right, y up, z forward) from and to world space;
    // the object's scale does not count.
    Matrix4x4 CameraToWorldMatrix() const;
    Matrix4x4 WorldToCameraMatrix() const { return CameraToWorldMatrix().Inverse(); }

private:
    bool orthographic_ = true;
    float orthographicSize_ = 5.0f;
    float fieldOfView_ = 60.0f;
    float nearClipPlane_ = 0.3f;
    float farClipPlane_ = 1000.0f;
    RenderTexturePtr targetTexture_;
    Color backgroundColor_{0.19f, 0.3f, 0.47f, 1.0f};
};

}  // namespace engine
