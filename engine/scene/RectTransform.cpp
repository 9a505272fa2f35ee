/*
 * Works out a UI rectangle from its anchors, pivot and size delta together with the parent's
 * rectangle, which is found the same way up the hierarchy. Position is not stored directly: x and
 * y are derived from the anchors and the anchored position, and only z is kept in localPosition_.
 * An attached driver may overwrite these values, so readers call Sync before using them. Both the
 * driver's placement and the finished rectangle are cached against the scene's change count.
 */
#include "engine/scene/RectTransform.h"

namespace engine {

namespace {
float& At(Vector2& v, int i) { return i == 0 ? v.x : v.y; }
}  // namespace

void RectTransform::Sync() const {
    // The syncing_ test ends recursion: a driver is handed this rectangle, and the getters it may
    // call come back here.
    if (!driver_ || syncing_ || syncedAt_ == SceneChanges::Count()) return;
    struct Guard {
        bool& flag;
        // Lowers the flag even if the driver throws; otherwise later syncs would be skipped for
        // good.
        ~Guard() { flag = false; }
    } guard{syncing_};
    syncing_ = true;
    DrivenPlacement d;
    if (driver_->DrivePlacement(*this, d)) {
        // Anchors and pivot go first because AnchorReference, used for the position below, reads
        // them. With both anchors at 0 it is the parent's lower-left corner: if that lies at x =
        // -50, a driven local x of 20 is stored as 70.
        SceneChanges::Set(anchorMin_, Vector2{0, 0});
        SceneChanges::Set(anchorMax_, Vector2{0, 0});
        SceneChanges::Set(pivot_, Vector2{0.5f, 0.5f});
        SceneChanges::Set(sizeDelta_, d.sizeDelta);
        SceneChanges::Set(localEuler_, d.localEulerAngles);
        SceneChanges::Set(localScale_, d.localScale);
        SceneChanges::Set(anchoredPosition_, d.localPosition.XY() - AnchorReference());
        SceneChanges::Set(localPosition_.z, d.localPosition.z);
    }
    // Read after the writes, so changes they note do not by themselves call for another sync.
    syncedAt_ = SceneChanges::Count();
}

void RectTransform::SetDriver(const Driver* driver) {
    if (driver_ == driver) return;
    driver_ = driver;
    syncedAt_ = 0;
    // Resetting syncedAt_ does not touch the cached rect_, which depends on the change count
    // alone.
    SceneChanges::Note();
}

Vector2 RectTransform::AnchorMin() const {
    Sync();
    return anchorMin_;
}
Vector2 RectTransform::AnchorMax() const {
    Sync();
    return anchorMax_;
}
Vector2 RectTransform::Pivot() const {
    Sync();
    return pivot_;
}
Vector2 RectTransform::AnchoredPosition() const {
    Sync();
    return anchoredPosition_;
}
Vector2 RectTransform::SizeDelta() const {
    Sync();
    return sizeDelta_;
}

Vector2 RectTransform::OffsetMin() const {
    Sync();
    return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_);
}

Vector2 RectTransform::OffsetMax() const {
    Sync();
    return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::One() - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 v) {
    // Moves the lower-left corner and leaves the upper-right one in place. With size 100, pivot
    // 0.5 and position 0 the edges are -50 and 50; setting -30 gives offset 20, size 80 and
    // position 10, so the edges are -30 and 50.
    Vector2 offset = v - OffsetMin();
    SceneChanges::Set(sizeDelta_, sizeDelta_ - offset);
    SceneChanges::Set(anchoredPosition_, anchoredPosition_ + Vector2::Scale(offset, Vector2::One() - pivot_));
}

void RectTransform::SetOffsetMax(Vector2 v) {
    // The mirror case: the lower-left corner stays, so the pivot moves by its own share of the
    // offset.
    Vector2 offset = v - OffsetMax();
    SceneChanges::Set(sizeDelta_, sizeDelta_ + offset);
    SceneChanges::Set(anchoredPosition_, anchoredPosition_ + Vector2::Scale(offset, pivot_));
}

engine::Rect RectTransform::ParentRect() const {
    GameObject* parent = GetGameObject()->Parent();
    const RectTransform* rect = parent ? parent->GetRectTransform() : nullptr;
    return rect ? rect->GetRect() : engine::Rect{};
}

engine::Rect RectTransform::GetRect() const {
    if (rectAt_ != SceneChanges::Count()) {
        Sync();
        engine::Rect parent = ParentRect();
        // Under a parent 200 wide, anchors 0 and 1 with a size delta of -20 give 180; with pivot
        // 0.5 the rectangle starts at x = -90.
        float w = parent.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
        float h = parent.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
        rect_ = {-pivot_.x * w, -pivot_.y * h, w, h};
        // The count is taken again because Sync may have changed it since the test above.
        rectAt_ = SceneChanges::Count();
    }
    return rect_;
}

Vector2 RectTransform::AnchorReference() const {
    engine::Rect parent = ParentRect();
    // The reference point lies between the anchors at the pivot's fraction. For a parent from -100
    // to 100, anchors 0.25 and 0.75 and pivot 0.5 give 0.
    return {parent.x + parent.width * math::LerpUnclamped(anchorMin_.x, anchorMax_.x, pivot_.x),
            parent.y + parent.height * math::LerpUnclamped(anchorMin_.y, anchorMax_.y, pivot_.y)};
}

Vector3 RectTransform::LocalPosition() const {
    Sync();
    Vector2 p = AnchorReference() + anchoredPosition_;
    return {p.x, p.y, localPosition_.z};
}

void RectTransform::SetLocalPosition(Vector3 position) {
    // A driver may hold newer anchors, and the subtraction below must use those.
    Sync();
    SceneChanges::Set(anchoredPosition_, position.XY() - AnchorReference());
    SceneChanges::Set(localPosition_.z, position.z);
}

void RectTransform::GetLocalCorners(Vector3 (&corners)[4]) const {
    engine::Rect r = GetRect();
    corners[0] = {r.xMin(), r.yMin(), 0};
    corners[1] = {r.xMin(), r.yMax(), 0};
    corners[2] = {r.xMax(), r.yMax(), 0};
    corners[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
    GetLocalCorners(corners);
    Matrix4x4 world = LocalToWorldMatrix();
    for (auto& c : corners) c = world.MultiplyPoint(c);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Sync();
    int i = static_cast<int>(axis);
    Vector2 parent = ParentRect().size();
    // Solves GetRect's size formula for the delta: 50 wide in a parent of 200 with anchors 0 and 1
    // needs -150.
    SceneChanges::Set(At(sizeDelta_, i), size - At(parent, i) * (At(anchorMax_, i) - At(anchorMin_, i)));
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    Sync();
    int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    float anchor = fromEnd ? 1.0f : 0.0f;
    SceneChanges::Set(At(anchorMin_, i), anchor);
    SceneChanges::Set(At(anchorMax_, i), anchor);
    SceneChanges::Set(At(sizeDelta_, i), size);
    float pivot = At(pivot_, i);
    // Places the pivot, not the edge. For the right edge with inset 10, size 40 and pivot 0.5 this
    // is -30, so the rectangle spans -50 to -10 from that edge; for the left edge it is 30.
    SceneChanges::Set(At(anchoredPosition_, i), fromEnd ? -inset - size * (1.0f - pivot) : inset + size * pivot);
}

void RectTransform::CopyPlacementFrom(const Transform& other) {
    auto* rect = dynamic_cast<const RectTransform*>(&other);
    if (!rect) {
        Transform::CopyPlacementFrom(other);
        return;
    }
    // Read through the getters rather than the fields, so a driven source is brought up to date
    // first. The anchored layout is copied, not the local x and y, which may differ under another
    // parent.
    SceneChanges::Set(anchorMin_, rect->AnchorMin());
    SceneChanges::Set(anchorMax_, rect->AnchorMax());
    SceneChanges::Set(pivot_, rect->Pivot());
    SceneChanges::Set(anchoredPosition_, rect->AnchoredPosition());
    SceneChanges::Set(sizeDelta_, rect->SizeDelta());
    SceneChanges::Set(localPosition_.z, rect->LocalPosition().z);
    SceneChanges::Set(localEuler_, rect->LocalEulerAngles());
    SceneChanges::Set(localScale_, rect->LocalScale());
}

}  // namespace engine
