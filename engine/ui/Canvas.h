#pragma once
#include "engine/core/Event.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"

namespace engine {

enum class RenderMode {
    ScreenSpaceOverlay,  // canvas units times the scale factor are screen pixels
    ScreenSpaceCamera,   // placed in front of its camera, filling its view
};

// Where UI draws. A root canvas (no enabled canvas above it) owns its
// rectangle: it covers the screen, sized screen / scale factor, and follows
// the screen on every read. A nested canvas draws inline with its parent
// canvas unless it overrides sorting; canvases draw by sorting order, camera
// canvases below overlay ones.
class Canvas : public Component, private RectTransform::Driver {
public:
    static constexpr bool kRequiresRectTransform = true;

    // A nested canvas reports its root's mode.
    RenderMode GetRenderMode() const;
    void SetRenderMode(RenderMode mode) { SceneChanges::SetStructure(renderMode_, mode); }
    Camera* WorldCamera() const { return worldCamera_.Get(); }
    void SetWorldCamera(Camera* camera) {
        worldCamera_ = camera;
        SceneChanges::NoteStructure();
    }
    // Distance from the camera to a camera canvas, in world units.
    float PlaneDistance() const { return planeDistance_; }
    void SetPlaneDistance(float distance) { SceneChanges::Set(planeDistance_, distance); }
    bool OverrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool v) { SceneChanges::SetStructure(overrideSorting_, v); }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int v) { SceneChanges::SetStructure(sortingOrder_, v); }

    // Screen pixels per canvas unit: the scaler's on the root canvas when it
    // has an enabled one, else the canvas's own; nested canvases use the root's.
    float ScaleFactor() const;
    void SetScaleFactor(float factor);  // throws std::invalid_argument unless positive
    float ReferencePixelsPerUnit() const;

    bool IsRootCanvas() const;
    Canvas* RootCanvas() const;
    // Draws in a sorting slot of its own.
    bool IsSortingRoot() const { return overrideSorting_ || IsRootCanvas(); }
    // The camera that turns screen points into this canvas's space: none for
    // overlay canvases (and camera canvases without a camera, which draw as
    // overlay).
    Camera* EventCamera() const;
    engine::Rect PixelRect() const;

    // Raised once a frame before canvases draw (the layout system hangs on
    // it) and by ForceUpdateCanvases.
    static Event<>& WillRenderCanvases();
    static void ForceUpdateCanvases();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;

private:
    bool DrivePlacement(const RectTransform& rect, RectTransform::DrivenPlacement& out) const override;

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera_;
    float planeDistance_ = 100.0f;
    bool overrideSorting_ = false;
    int sortingOrder_ = 0;
    float scaleFactor_ = 1.0f;
};

}  // namespace engine
