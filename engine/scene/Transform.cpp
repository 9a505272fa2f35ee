/*
 * Gives objects their place: hierarchy moves, name lookup and conversion between local and world
 * space. Position, angles and scale are stored relative to the parent, and world values are
 * derived by multiplying local matrices up the parent chain. Both matrices are cached against
 * SceneChanges::Count, so setters must go through SceneChanges::Set for readers to see new values.
 * Moves rely on Scene for ownership, activity and notifications.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/Scene.h"

namespace engine {

Transform* Transform::Parent() const {
    GameObject* p = GetGameObject()->parent_;
    return p ? p->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GameObject* go = GetGameObject();
    GameObject* newParent = parent ? parent->GetGameObject() : nullptr;
    // Setting the same parent again changes nothing: no hooks run and the sibling position stays.
    if (newParent == go->parent_) return;
    // IsChildOf counts the transform itself, so this also stops self-parenting. A cycle would make
    // the loops over Parent() endless.
    if (parent && parent->IsChildOf(this)) {
        throw std::invalid_argument("cannot parent " + go->Name() + " under itself or one of its descendants");
    }
    Matrix4x4 world;
    // Taken before the move, because afterwards the same local values would give a different world
    // matrix.
    if (worldPositionStays) world = LocalToWorldMatrix();
    auto& scene = Scene::Instance();
    GameObject* oldParent = go->parent_;
    scene.Reparent(go, newParent);
    if (worldPositionStays) SetWorldMatrix(world);
    // Activity and notifications come last, so hooks see the new parent and the final placement.
    scene.RefreshActive(go);
    scene.NotifyChildrenChanged(oldParent);
    scene.NotifyChildrenChanged(newParent);
    scene.NotifyParentChanged(go);
}

Transform* Transform::Root() const {
    const Transform* t = this;
    while (Transform* p = t->Parent()) t = p;
    return const_cast<Transform*>(t);
}

int Transform::ChildCount() const { return GetGameObject()->ChildCount(); }

Transform* Transform::GetChild(int index) const { return GetGameObject()->GetChild(index)->GetTransform(); }

int Transform::GetSiblingIndex() const {
    auto& siblings = Scene::Instance().Siblings(GetGameObject());
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == GetGameObject()) return static_cast<int>(i);
    }
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    auto& scene = Scene::Instance();
    auto& siblings = scene.Siblings(GetGameObject());
    int from = GetSiblingIndex();
    // Out-of-range indexes land on the nearest end: -5 becomes 0, and 99 among four siblings
    // becomes 3.
    int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from < 0 || from == to) return;
    auto first = siblings.begin();
    if (from < to) {
        // Moving 1 to 3 in [A, B, C, D] rotates B, C, D into C, D, B and gives [A, C, D, B].
        std::rotate(first + from, first + from + 1, first + to + 1);
    } else {
        // Moving 3 to 1 in [A, B, C, D] puts D ahead of B and C and gives [A, D, B, C].
        std::rotate(first + to, first + from, first + from + 1);
    }
    scene.NotifyChildrenChanged(GetGameObject()->parent_);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(Scene::Instance().Siblings(GetGameObject()).size()) - 1);
}

Transform* Transform::Find(std::string_view path) const {
    if (path.empty()) return const_cast<Transform*>(this);
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (first.empty()) return nullptr;
    // Tries every child of that name, so a path through duplicated names is
    // still found.
    for (auto& child : GetGameObject()->children_) {
        if (child->Name() != first) continue;
        if (slash == std::string_view::npos) return child->GetTransform();
        // A trailing slash asks for a child without a name, so "A/" finds nothing.
        if (rest.empty()) continue;
        if (Transform* t = child->GetTransform()->Find(rest)) return t;
    }
    return nullptr;
}

// Searches each child's whole subtree before its next sibling, and never returns this transform
// itself.
Transform* Transform::FindDeep(std::string_view name) const {
    for (auto& child : GetGameObject()->children_) {
        if (child->Name() == name) return child->GetTransform();
        if (Transform* t = child->GetTransform()->FindDeep(name)) return t;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform* parent) const {
    if (!parent) return false;
    for (const Transform* t = this; t; t = t->Parent()) {
        if (t == parent) return true;
    }
    return false;
}

Vector3 Transform::LocalPosition() const {
    Sync();
    return localPosition_;
}

void Transform::SetLocalPosition(Vector3 position) { SceneChanges::Set(localPosition_, position); }

Vector3 Transform::LocalEulerAngles() const {
    Sync();
    return localEuler_;
}

void Transform::SetLocalEulerAngles(Vector3 degrees) { SceneChanges::Set(localEuler_, degrees); }

Vector3 Transform::LocalScale() const {
    Sync();
    return localScale_;
}

void Transform::SetLocalScale(Vector3 scale) { SceneChanges::Set(localScale_, scale); }

Vector3 Transform::Position() const { return LocalToWorldMatrix().GetPosition(); }

void Transform::SetPosition(Vector3 position) {
    Transform* p = Parent();
    SetLocalPosition(p ? p->InverseTransformPoint(position) : position);
}

Vector3 Transform::EulerAngles() const {
    // A root answers from its stored angles, which spares them the trip through a matrix that
    // could return another set of angles for the same rotation.
    if (!Parent()) {
        Vector3 e = LocalEulerAngles();
        return {WrapDegrees(e.x), WrapDegrees(e.y), WrapDegrees(e.z)};
    }
    return LocalToWorldMatrix().EulerAngles();
}

void Transform::SetEulerAngles(Vector3 degrees) {
    Transform* p = Parent();
    if (!p) {
        SetLocalEulerAngles(degrees);
        return;
    }
    // Undoes the parent's rotation first: under a parent turned 30 degrees about z, a wanted 90
    // about z is stored as 60.
    Matrix4x4 local = Matrix4x4::Rotate(p->EulerAngles()).Inverse() * Matrix4x4::Rotate(degrees);
    SetLocalEulerAngles(local.EulerAngles());
}

Vector3 Transform::LossyScale() const { return LocalToWorldMatrix().LossyScale(); }

Matrix4x4 Transform::LocalMatrix() const {
    // The count covers the whole scene, so a change to another object also makes this cache stale.
    if (localAt_ != SceneChanges::Count()) {
        localMatrix_ = Matrix4x4::TRS(LocalPosition(), LocalEulerAngles(), LocalScale());
        localAt_ = SceneChanges::Count();
    }
    return localMatrix_;
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
    if (worldAt_ != SceneChanges::Count()) {
        Matrix4x4 m = LocalMatrix();
        // Each ancestor multiplies from the left: with parent P and grandparent G the result is G
        // * P * local.
        for (Transform* p = Parent(); p; p = p->Parent()) m = p->LocalMatrix() * m;
        worldMatrix_ = m;
        worldAt_ = SceneChanges::Count();
    }
    return worldMatrix_;
}

Matrix4x4 Transform::WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }

Vector3 Transform::TransformPoint(Vector3 local) const { return LocalToWorldMatrix().MultiplyPoint(local); }

Vector3 Transform::InverseTransformPoint(Vector3 world) const { return WorldToLocalMatrix().MultiplyPoint(world); }

Vector3 Transform::TransformVector(Vector3 local) const { return LocalToWorldMatrix().MultiplyVector(local); }

Vector3 Transform::InverseTransformVector(Vector3 world) const {
    return WorldToLocalMatrix().MultiplyVector(world);
}

void Transform::CopyPlacementFrom(const Transform& other) {
    SetLocalPosition(other.LocalPosition());
    SceneChanges::Set(localEuler_, other.LocalEulerAngles());
    SceneChanges::Set(localScale_, other.LocalScale());
}

void Transform::SetWorldMatrix(const Matrix4x4& world) {
    Transform* p = Parent();
    // Cancels the parent's world matrix, so multiplying up the chain again leads back to the
    // requested one.
    Matrix4x4 local = p ? p->WorldToLocalMatrix() * world : world;
    SetLocalPosition(local.GetPosition());
    Vector3 scale = local.LossyScale();
    // Keep exact values where nothing turned, so plain moves read back clean.
    Vector3 oldEuler = LocalEulerAngles();
    Vector3 euler = local.EulerAngles();
    // Angles a full turn apart count as equal, with a tolerance of 0.001 degrees.
    auto same = [](float a, float b) { return std::fabs(WrapDegrees(a) - WrapDegrees(b)) < 1e-3f; };
    // With the rotation unchanged the stored angles stay as they were, free of rounding from the
    // matrix.
    if (!(same(euler.x, oldEuler.x) && same(euler.y, oldEuler.y) && same(euler.z, oldEuler.z))) SceneChanges::Set(localEuler_, euler);
    SceneChanges::Set(localScale_, scale);
}

}  // namespace engine
