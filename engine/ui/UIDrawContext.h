#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Matrix4x4.h"
#include "engine/scene/RectTransform.h"

namespace engine {

class Canvas;

// How a canvas's world space lands in draw-list pixels (origin top-left,
// y down).
struct CanvasProjection {
    const Camera* camera = nullptr;  // none: world units are screen pixels (overlay)
    float screenHeight = 0;

    Vector2 WorldToScreen(Vector3 world) const;
};

// Clipping handed down the hierarchy: a rectangle and holes, both in
// draw-list pixels, copied into every command drawn below.
struct ClipState {
    bool clip = false;
    Rect rect;
    std::vector<DrawHole> holes;

    // Narrows the clip to its overlap with `screenRect`.
    void Intersect(const Rect& screenRect);
};

// Whether a draw-list point lies inside a hole's shape (pointers pass
// through holes; a rounded rectangle counts as its rectangle).
bool HoleContains(const DrawHole& hole, Vector2 drawPoint);

// What the draw pass knows about the object being drawn.
struct UIDrawContext {
    const Canvas* canvas = nullptr;  // the canvas whose sorting slot this draws in
    CanvasProjection projection;
    Matrix4x4 localToWorld;          // the object's
    float alpha = 1;                 // the canvas groups' effective alpha
    const ClipState* clip = nullptr;

    Vector2 LocalToScreen(Vector3 local) const { return projection.WorldToScreen(localToWorld.MultiplyPoint(local)); }
    // The upright box around a rectangle's corners, in draw-list pixels.
    Rect ScreenBounds(const RectTransform& rect) const;
};

}  // namespace engine
