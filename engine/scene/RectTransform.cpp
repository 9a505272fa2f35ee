#include "engine/scene/RectTransform.h"

namespace engine {

namespace {
float& At(Vector2& v, int i) { return i == 0 ? v.x : v.y; }
}  // namespace

void RectTransform::Sync() const {
    if (!driver_ || syncing_) return;
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{syncing_};
    syncing_ = true;
    DrivenPlacement d;
    if (!driver_->DrivePlacement(*this, d)) return;
    anchorMin_ = anchorMax_ = {0, 0};
    pivot_ = {0.5f, 0.5f};
    sizeDelta_ = d.sizeDelta;
    localEuler_ = d.localEulerAngles;
    localScale_ = d.localScale;
    anchoredPosition_ = d.localPosition.XY() - AnchorReference();
    localPosition_.z = d.localPosition.z;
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
    Vector2 offset = v - OffsetMin();
    sizeDelta_ -= offset;
    anchoredPosition_ += Vector2::Scale(offset, Vector2::One() - pivot_);
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - OffsetMax();
    sizeDelta_ += offset;
    anchoredPosition_ += Vector2::Scale(offset, pivot_);
}

engine::Rect RectTransform::ParentRect() const {
    auto* parent = dynamic_cast<const RectTransform*>(Parent());
    return parent ? parent->GetRect() : engine::Rect{};
}

engine::Rect RectTransform::GetRect() const {
    Sync();
    engine::Rect parent = ParentRect();
    float w = parent.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
    float h = parent.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
    return {-pivot_.x * w, -pivot_.y * h, w, h};
}

Vector2 RectTransform::AnchorReference() const {
    engine::Rect parent = ParentRect();
    return {parent.x + parent.width * math::LerpUnclamped(anchorMin_.x, anchorMax_.x, pivot_.x),
            parent.y + parent.height * math::LerpUnclamped(anchorMin_.y, anchorMax_.y, pivot_.y)};
}

Vector3 RectTransform::LocalPosition() const {
    Sync();
    Vector2 p = AnchorReference() + anchoredPosition_;
    return {p.x, p.y, localPosition_.z};
}

void RectTransform::SetLocalPosition(Vector3 position) {
    Sync();
    anchoredPosition_ = position.XY() - AnchorReference();
    localPosition_.z = position.z;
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
    At(sizeDelta_, i) = size - At(parent, i) * (At(anchorMax_, i) - At(anchorMin_, i));
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    Sync();
    int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    float anchor = fromEnd ? 1.0f : 0.0f;
    At(anchorMin_, i) = anchor;
    At(anchorMax_, i) = anchor;
    At(sizeDelta_, i) = size;
    float pivot = At(pivot_, i);
    At(anchoredPosition_, i) = fromEnd ? -inset - size * (1.0f - pivot) : inset + size * pivot;
}

void RectTransform::CopyPlacementFrom(const Transform& other) {
    auto* rect = dynamic_cast<const RectTransform*>(&other);
    if (!rect) {
        Transform::CopyPlacementFrom(other);
        return;
    }
    anchorMin_ = rect->AnchorMin();
    anchorMax_ = rect->AnchorMax();
    pivot_ = rect->Pivot();
    anchoredPosition_ = rect->AnchoredPosition();
    sizeDelta_ = rect->SizeDelta();
    localPosition_.z = rect->LocalPosition().z;
    localEuler_ = rect->LocalEulerAngles();
    localScale_ = rect->LocalScale();
}

}  // namespace engine
