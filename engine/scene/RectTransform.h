#pragma once
#include "engine/scene/Transform.h"

namespace engine {

// A transform laid out as a rectangle in its parent's rectangle, as UI
// objects are: y up, units of the canvas. The anchors (0..1 of the parent's
// rectangle) and the size delta give the size; the anchored position places
// the pivot relative to the anchors' reference point. A parent without a
// rectangle counts as a zero-sized one at its origin.
class RectTransform final : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    // Placement owned by another component (a root canvas follows the
    // screen); read again before every use of the rectangle.
    struct DrivenPlacement {
        Vector2 sizeDelta;
        Vector3 localPosition;
        Vector3 localEulerAngles;
        Vector3 localScale{1, 1, 1};
    };
    class Driver {
    public:
        // False: not driving now; the rectangle keeps its own values.
        virtual bool DrivePlacement(const RectTransform& rect, DrivenPlacement& out) const = 0;

    protected:
        ~Driver() = default;
    };

    Vector2 AnchorMin() const;
    void SetAnchorMin(Vector2 v) { SceneChanges::Set(anchorMin_, v); }
    Vector2 AnchorMax() const;
    void SetAnchorMax(Vector2 v) { SceneChanges::Set(anchorMax_, v); }
    Vector2 Pivot() const;
    void SetPivot(Vector2 v) { SceneChanges::Set(pivot_, v); }
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 v) { SceneChanges::Set(anchoredPosition_, v); }
    Vector2 SizeDelta() const;
    void SetSizeDelta(Vector2 v) { SceneChanges::Set(sizeDelta_, v); }
    // Lower-left and upper-right corners relative to their anchors.
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 v);

    // In local space: the pivot is the origin.
    engine::Rect GetRect() const;
    // The parent's rectangle (zero when the parent has none).
    engine::Rect ParentRect() const;

    Vector3 LocalPosition() const override;
    void SetLocalPosition(Vector3 position) override;

    // Corners in the order bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vector3 (&corners)[4]) const;
    void GetWorldCorners(Vector3 (&corners)[4]) const;

    // Size along one axis with the anchors as they are.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one edge of the parent, `inset` from it, `size` long.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    void SetDriver(const Driver* driver);
    const Driver* GetDriver() const { return driver_; }

protected:
    void Sync() const override;
    void CopyPlacementFrom(const Transform& other) override;

private:
    Vector2 AnchorReference() const;

    mutable Vector2 anchorMin_{0.5f, 0.5f};
    mutable Vector2 anchorMax_{0.5f, 0.5f};
    mutable Vector2 pivot_{0.5f, 0.5f};
    mutable Vector2 anchoredPosition_;
    mutable Vector2 sizeDelta_{100, 100};
    const Driver* driver_ = nullptr;
    mutable bool syncing_ = false;
    // The rectangle, and the driver's placement, as of a count of scene
    // changes: everything a driver reads notes its changes.
    mutable engine::Rect rect_;
    mutable std::uint64_t rectAt_ = 0, syncedAt_ = 0;
};

}  // namespace engine
