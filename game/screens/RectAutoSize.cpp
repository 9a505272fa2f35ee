/*
 * Measures the board and the prompter in world space, joins their boxes, and moves and sizes its
 * own rectangle to cover the result.
 */
#include "game/screens/RectAutoSize.h"

#include <algorithm>
#include <optional>

#include "engine/scene/RectTransform.h"
#include "game/screens/UILevelMainView.h"

using engine::Vector3;

namespace {

struct Box {
    Vector3 min, max;
};

// The axis-aligned box round the rectangle's four world corners.
std::optional<Box> WorldBox(const engine::Component* c) {
    auto* rect = c ? c->GetRectTransform() : nullptr;
    if (!rect) return std::nullopt;
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // Starts from a real corner; starting from zero would stretch the box to the world's origin.
    Box box{corners[0], corners[0]};
    for (int i = 1; i < 4; ++i) {
        box.min = {std::min(box.min.x, corners[i].x), std::min(box.min.y, corners[i].y), 0};
        box.max = {std::max(box.max.x, corners[i].x), std::max(box.max.y, corners[i].y), 0};
    }
    box.min.z = box.max.z = 0;
    return box;
}

}  // namespace

void RectAutoSize::UpdateRectBounds() {
    auto* view = GetComponentInParent<UILevelMainView>(true);
    if (!view) return;
    auto board = WorldBox(view->BoardRenderer);
    auto prompter = WorldBox(view->PrompterRenderer);
    // A missing renderer leaves the other's box; with neither, nothing moves.
    if (!board && !prompter) return;
    Box all = board ? *board : *prompter;
    if (board && prompter) {
        all.min = {std::min(board->min.x, prompter->min.x), std::min(board->min.y, prompter->min.y), 0};
        all.max = {std::max(board->max.x, prompter->max.x), std::max(board->max.y, prompter->max.y), 0};
    }
    auto* rect = GetRectTransform();
    if (auto* parent = rect->Parent()) {
        // Position and size are set relative to the parent, so the world corners are converted
        // first.
        all.min = parent->InverseTransformPoint(all.min);
        all.max = parent->InverseTransformPoint(all.max);
    }
    rect->SetAnchoredPosition(((all.min + all.max) / 2).XY());
    float scale = rect->LocalScale().x;
    // The size is scaled again when shown, so it is divided beforehand: covering 300 at scale 0.5
    // takes 600. The x scale serves both axes, so the scale is expected to be uniform.
    rect->SetSizeDelta(((all.max - all.min) / scale).XY());
}
