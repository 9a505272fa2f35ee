/*
 * Finds the canvas that governs a hierarchy and fits it to the screen or to its camera's view.
 * Mode, scale factor and event camera come from the outermost enabled canvas, found by walking up
 * the parents on each call, so reparenting leaves no stale root. While enabled, a canvas drives
 * its RectTransform through DrivePlacement.
 */
#include "engine/ui/Canvas.h"

#include <stdexcept>

#include "engine/scene/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UIRenderer.h"

namespace engine {

namespace {
// A disabled canvas counts as none, so a canvas below it can be a root.
Canvas* EnabledCanvasOn(const GameObject* go) {
    auto* c = go->GetComponent<Canvas>();
    return c && c->Enabled() ? c : nullptr;
}
}  // namespace

RenderMode Canvas::GetRenderMode() const {
    const Canvas* root = RootCanvas();
    return root ? root->renderMode_ : renderMode_;
}

float Canvas::ScaleFactor() const {
    if (!IsRootCanvas()) {
        if (const Canvas* root = RootCanvas()) return root->ScaleFactor();
    }
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->Enabled()) {
        return scaler->ComputeScaleFactor(Screen::Size());
    }
    return scaleFactor_;
}

void Canvas::SetScaleFactor(float factor) {
    // Written as a negation so that NaN is rejected too; DrivePlacement divides by this factor.
    if (!(factor > 0)) throw std::invalid_argument("a canvas scale factor must be positive");
    SceneChanges::Set(scaleFactor_, factor);
}

float Canvas::ReferencePixelsPerUnit() const {
    const Canvas* root = RootCanvas();
    if (!root) root = this;
    if (auto* scaler = root->GetComponent<CanvasScaler>()) return scaler->ReferencePixelsPerUnit();
    return 100.0f;
}

bool Canvas::IsRootCanvas() const {
    for (GameObject* p = GetGameObject()->Parent(); p; p = p->Parent()) {
        if (EnabledCanvasOn(p)) return false;
    }
    return true;
}

Canvas* Canvas::RootCanvas() const {
    const Canvas* root = this;
    for (GameObject* p = GetGameObject()->Parent(); p; p = p->Parent()) {
        // No early exit: the last match on the way up is the outermost canvas.
        if (Canvas* c = EnabledCanvasOn(p)) root = c;
    }
    return const_cast<Canvas*>(root);
}

Camera* Canvas::EventCamera() const {
    const Canvas* root = RootCanvas();
    if (root->renderMode_ != RenderMode::ScreenSpaceCamera) return nullptr;
    return root->worldCamera_.Get();
}

engine::Rect Canvas::PixelRect() const {
    return {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

Event<>& Canvas::WillRenderCanvases() { return UIRenderer::Instance().WillRenderCanvases; }

void Canvas::ForceUpdateCanvases() { UIRenderer::Instance().WillRenderCanvases.Invoke(); }

void Canvas::OnEnable() {
    UIRenderer::Instance();  // the draw pass exists once a canvas does
    GetRectTransform()->SetDriver(this);
}

void Canvas::OnDisable() {
    auto* rect = GetRectTransform();
    // Clears the driver only if it is still this canvas, leaving one set by someone else in place.
    if (rect && rect->GetDriver() == this) rect->SetDriver(nullptr);
}

void Canvas::RemapReferences(const CloneMap& map) { worldCamera_ = map.Remap(worldCamera_); }

bool Canvas::DrivePlacement(const RectTransform& rect, RectTransform::DrivenPlacement& out) const {
    // Returning false supplies no placement for a nested canvas.
    if (!IsRootCanvas()) return false;
    float scale = ScaleFactor();
    Vector2 screen = Screen::Size();
    Vector3 position{screen.x * 0.5f, screen.y * 0.5f, 0};
    Vector3 euler;
    float worldScale = scale;
    const Camera* camera = EventCamera();
    if (camera) {
        Matrix4x4 view = camera->CameraToWorldMatrix();
        position = view.MultiplyPoint({0, 0, planeDistance_});
        euler = camera->GetTransform()->EulerAngles();
        // World units per pixel times pixels per canvas unit gives world units per canvas unit.
        worldScale = camera->WorldUnitsPerPixel(planeDistance_) * scale;
    }
    // A 1920x1080 screen at scale 2 gives a 960x540 canvas; as an overlay it is centred at (960,
    // 540) with world scale 2.
    out.sizeDelta = screen / scale;
    Matrix4x4 world = Matrix4x4::TRS(position, euler, {worldScale, worldScale, worldScale});
    if (Transform* parent = rect.Parent()) {
        // The placement is expressed in local terms, so the parent's own transform has to be
        // undone first.
        Matrix4x4 local = parent->WorldToLocalMatrix() * world;
        out.localPosition = local.GetPosition();
        out.localEulerAngles = local.EulerAngles();
        out.localScale = local.LossyScale();
    } else {
        out.localPosition = position;
        out.localEulerAngles = euler;
        out.localScale = {worldScale, worldScale, worldScale};
    }
    return true;
}

}  // namespace engine
