/*
 * Maps world points to draw-list pixels and does the clip, hole and bounds tests in that space.
 */
#include "engine/ui/UIDrawContext.h"

#include <algorithm>

namespace engine {

Vector2 CanvasProjection::WorldToScreen(Vector3 world) const {
    Vector2 p = camera ? camera->WorldToScreenPoint(world).XY() : world.XY();
    // Flips y up to y down: at height 1080, y = 100 becomes 980.
    return {p.x, screenHeight - p.y};
}

void ClipState::Intersect(const Rect& r) {
    if (!clip) {
        clip = true;
        rect = r;
        return;
    }
    float x0 = std::max(rect.xMin(), r.xMin()), y0 = std::max(rect.yMin(), r.yMin());
    float x1 = std::min(rect.xMax(), r.xMax()), y1 = std::min(rect.yMax(), r.yMax());
    // Rectangles that miss each other collapse to zero size instead of going negative: 0..10
    // against 20..30 gives 20..20, which the draw pass treats as nothing visible.
    rect = Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

bool HoleContains(const DrawHole& hole, Vector2 p) {
    const Rect& r = hole.rect;
    if (!r.Contains(p)) return false;
    if (hole.shape != DrawHole::Shape::Ellipse) return true;
    Vector2 c = r.center();
    float dx = (p.x - c.x) / (r.width * 0.5f), dy = (p.y - c.y) / (r.height * 0.5f);
    return dx * dx + dy * dy <= 1.0f;
}

Rect UIDrawContext::ScreenBounds(const RectTransform& rect) const {
    Vector3 corners[4];
    rect.GetWorldCorners(corners);
    // All four corners count, since a rotated rectangle can have its extremes at any of them.
    Vector2 lo = projection.WorldToScreen(corners[0]), hi = lo;
    for (int i = 1; i < 4; ++i) {
        Vector2 p = projection.WorldToScreen(corners[i]);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

}  // namespace engine
