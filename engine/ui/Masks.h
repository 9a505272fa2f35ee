#pragma once
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IClipper.h"

namespace engine {

// Clips what is drawn below its object to the object's rectangle (its
// upright screen bounds); pointers outside it miss the clipped objects.
class RectMask2D : public Component, public IClipper {
public:
    static constexpr bool kRequiresRectTransform = true;
    void ClipDescendants(ClipState& state, const UIDrawContext& context) const override;
};

// A shade with shapes cut out of it (the tutorial's holes around what the
// player should touch): it draws its rectangle in its colour minus every
// hole, cuts the same holes in what is drawn below it, and lets pointers
// through the holes. Each hole follows a rectangle elsewhere in the tree.
class SoftMask : public Graphic, public IClipper {
public:
    struct Hole {
        Ref<RectTransform> target;
        DrawHole::Shape shape = DrawHole::Shape::Rect;
        float cornerRadius = 0;  // canvas units, rounded rectangles
        float feather = 0;       // canvas units of soft edge
        Vector2 padding;         // canvas units added on each side
    };
    SoftMask() = default;
    SoftMask(const SoftMask& other) = default;

    const std::vector<Hole>& Holes() const { return holes_; }
    void AddHole(const Hole& hole) {
        holes_.push_back(hole);
        SceneChanges::Note();
    }
    void SetHole(std::size_t index, const Hole& hole);
    void ClearHoles() {
        holes_.clear();
        SceneChanges::Note();
    }
    std::vector<Hole>& MutableHoles() {
        SceneChanges::Note();
        return holes_;
    }

    // The holes in draw-list pixels (y down) as the canvas shows them now.
    std::vector<DrawHole> ScreenHoles(const CanvasProjection& projection) const;

    void ClipDescendants(ClipState& state, const UIDrawContext& context) const override;
    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;

protected:
    void OnEmit(DrawCommand& command, const UIDrawContext& context) const override;
    // The holes follow other objects.
    bool KeepsCommands() const override { return false; }
    void RemapReferences(const CloneMap& map) override;

private:
    std::vector<Hole> holes_;
};

}  // namespace engine
