/*
 * Narrows what is drawn below an object, by intersecting a clip rectangle or by adding holes to
 * the clip state. The soft mask works out its holes afresh in ScreenHoles for its own draw
 * command, for its descendants and for pointer tests, so all three follow the targets' current
 * places.
 */
#include "engine/ui/Masks.h"

#include <algorithm>

#include "engine/scene/RectTransform.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

void RectMask2D::ClipDescendants(ClipState& state, const UIDrawContext& context) const {
    state.Intersect(context.ScreenBounds(*GetRectTransform()));
}

void SoftMask::SetHole(std::size_t index, const Hole& hole) {
    // An index past the end grows the list, filling the slots in between with default holes.
    if (index >= holes_.size()) holes_.resize(index + 1);
    holes_[index] = hole;
    SceneChanges::Note();
}

std::vector<DrawHole> SoftMask::ScreenHoles(const CanvasProjection& projection) const {
    std::vector<DrawHole> out;
    const Canvas* canvas = GetCanvas();
    float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    for (const Hole& h : holes_) {
        RectTransform* target = h.target.Get();
        if (!target || !target->GetGameObject()->ActiveInHierarchy()) continue;
        Vector3 corners[4];
        target->GetWorldCorners(corners);
        // The box around all four projected corners stays upright even when the target is rotated.
        Vector2 lo = projection.WorldToScreen(corners[0]), hi = lo;
        for (int i = 1; i < 4; ++i) {
            Vector2 p = projection.WorldToScreen(corners[i]);
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        // Canvas units become pixels here: padding 10 at scale 2 widens the box by 20 pixels on
        // each side.
        Vector2 pad = h.padding * scale;
        DrawHole hole;
        hole.shape = h.shape;
        hole.rect = Rect::MinMax(lo.x - pad.x, lo.y - pad.y, hi.x + pad.x, hi.y + pad.y);
        hole.cornerRadius = h.cornerRadius * scale;
        hole.feather = h.feather * scale;
        out.push_back(hole);
    }
    return out;
}

void SoftMask::ClipDescendants(ClipState& state, const UIDrawContext& context) const {
    std::vector<DrawHole> holes = ScreenHoles(context.projection);
    state.holes.insert(state.holes.end(), holes.begin(), holes.end());
}

void SoftMask::OnEmit(DrawCommand& command, const UIDrawContext& context) const {
    std::vector<DrawHole> holes = ScreenHoles(context.projection);
    command.holes.insert(command.holes.end(), holes.begin(), holes.end());
}

bool SoftMask::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const {
    CanvasProjection projection{eventCamera, static_cast<float>(Screen::Height())};
    // The event's y runs up and the holes' y runs down: at height 1080, y 1000 becomes 80.
    Vector2 p{screenPoint.x, projection.screenHeight - screenPoint.y};
    for (const DrawHole& hole : ScreenHoles(projection)) {
        if (HoleContains(hole, p)) return false;
    }
    return true;
}

void SoftMask::RemapReferences(const CloneMap& map) {
    for (Hole& h : holes_) h.target = map.Remap(h.target.Get());
}

}  // namespace engine
