#pragma once
#include "engine/core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace UI {

// Empty window containers: nameless objects with a rectangle transform that
// fill the UI root while a window uses them.
class WindowPool {
public:
    static constexpr int kDefaultCapacity = 5;
    static constexpr int kMaxSize = 1000;

    // `parent`: where containers go while in use; `poolRoot`: where they wait.
    WindowPool(engine::Transform* parent, engine::Transform* poolRoot);

    engine::GameObject* Get();
    void Release(engine::GameObject* obj);
    int CountInactive() const { return _pool.CountInactive(); }

private:
    engine::Ref<engine::Transform> _parent;
    engine::Ref<engine::Transform> _poolRoot;
    engine::ObjectPool<engine::Ref<engine::GameObject>> _pool;
};

}  // namespace UI
