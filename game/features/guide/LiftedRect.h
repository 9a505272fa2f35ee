#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Ref.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

// Where a rectangle of a screen was before a guide lifted it into its own
// layer: its parent and place among the siblings, anchors, pivot, position,
// size, rotation, scale and whether it was shown. Restore puts it back
// exactly, however the guide ends.
class LiftedRect {
public:
    LiftedRect() = default;
    explicit LiftedRect(engine::RectTransform* rect);

    bool Holds() const { return static_cast<bool>(_rect); }
    engine::RectTransform* Rect() const { return _rect.Get(); }
    // Puts the rectangle back and forgets it; nothing when it is gone. A
    // parent that is gone meanwhile leaves it where it is, to go with the
    // layer it was lifted into.
    void Restore();

private:
    engine::Ref<engine::RectTransform> _rect;
    engine::Ref<engine::Transform> _parent;
    int _siblingIndex = 0;
    engine::Vector2 _anchorMin, _anchorMax, _pivot, _anchoredPosition, _sizeDelta;
    float _z = 0;
    engine::Vector3 _euler, _scale{1, 1, 1};
    bool _active = true;
};
