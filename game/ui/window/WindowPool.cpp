/*
 * Lends out window containers and takes them back, moving them between the UI root and a waiting
 * parent. Layout is reset on the way out, so a window never inherits what the last one left.
 */
#include "game/ui/window/WindowPool.h"

#include "engine/scene/RectTransform.h"

namespace UI {

WindowPool::WindowPool(engine::Transform* parent, engine::Transform* poolRoot)
    : _parent(parent),
      _poolRoot(poolRoot),
      _pool([] { return engine::Ref<engine::GameObject>(engine::GameObject::CreateUI("")); }, {}, {},
            [](engine::Ref<engine::GameObject>& obj) { engine::Object::Destroy(obj.Get()); },
            /*collectionCheck=*/false, kDefaultCapacity, kMaxSize) {}

engine::GameObject* WindowPool::Get() {
    // The loop ends because the pool's factory makes a new container once no pooled one is left.
    engine::GameObject* obj = nullptr;
    // A pooled container can go with a scene reset; such a one is skipped.
    while (!obj) obj = _pool.Get().Get();
    obj->GetTransform()->SetParent(_parent.Get(), false);
    auto* rect = obj->GetRectTransform();
    rect->SetLocalPosition({0, 0, 0});
    rect->SetLocalScale({1, 1, 1});
    rect->SetLocalEulerAngles({0, 0, 0});
    rect->SetPivot({0.5f, 0.5f});
    // Anchors at opposite corners with zero offsets make the container match its parent's
    // rectangle at any size.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    return obj;
}

void WindowPool::Release(engine::GameObject* obj) {
    if (!obj) return;
    _pool.Release(engine::Ref<engine::GameObject>(obj));
    if (_poolRoot) obj->GetTransform()->SetParent(_poolRoot.Get(), false);
}

}  // namespace UI
