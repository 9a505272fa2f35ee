#pragma once
#include <string_view>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Matrix4x4.h"
#include "engine/scene/SceneChanges.h"

namespace engine {

// Placement of an object relative to its parent, and the hierarchy as the
// engine exposes it on transforms. Every object has exactly one; it cannot
// be disabled or destroyed on its own.
class Transform : public Component {
public:
    Transform() = default;

    // Hierarchy.
    Transform* Parent() const;
    // Moves the object under `parent` (none: a scene root) as its last child.
    // With `worldPositionStays` the world position, rotation and scale are
    // kept; otherwise the local values are. Throws std::invalid_argument
    // when `parent` is this object or one of its descendants.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* Root() const;
    int ChildCount() const;
    Transform* GetChild(int index) const;  // throws std::out_of_range
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);  // clamped to the sibling range
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A descendant by "Child/Grandchild" names, inactive ones included; an
    // empty path yields this transform.
    Transform* Find(std::string_view path) const;
    // The first descendant (depth first, this one excluded) with that name.
    Transform* FindDeep(std::string_view name) const;
    // True when this is `parent` or lies below it.
    bool IsChildOf(const Transform* parent) const;

    // Placement; local values are relative to the parent.
    virtual Vector3 LocalPosition() const;
    virtual void SetLocalPosition(Vector3 position);
    Vector3 LocalEulerAngles() const;
    void SetLocalEulerAngles(Vector3 degrees);
    Vector3 LocalScale() const;
    void SetLocalScale(Vector3 scale);

    Vector3 Position() const;
    void SetPosition(Vector3 position);
    Vector3 EulerAngles() const;
    void SetEulerAngles(Vector3 degrees);
    Vector3 LossyScale() const;

    Matrix4x4 LocalMatrix() const;
    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformVector(Vector3 local) const;
    Vector3 InverseTransformVector(Vector3 world) const;

protected:
    friend class Scene;
    // Refreshes values a driver owns before they are read (root canvases).
    virtual void Sync() const {}
    // Instantiate: take over another transform's local placement.
    virtual void CopyPlacementFrom(const Transform& other);
    // Sets the local placement that places the object at `world` under its
    // current parent.
    void SetWorldMatrix(const Matrix4x4& world);

    mutable Vector3 localPosition_;
    mutable Vector3 localEuler_;
    mutable Vector3 localScale_{1, 1, 1};

private:
    // Worked out once while the scene stays the same (SceneChanges).
    mutable Matrix4x4 localMatrix_;
    mutable Matrix4x4 worldMatrix_;
    mutable std::uint64_t localAt_ = 0, worldAt_ = 0;
};

}  // namespace engine
