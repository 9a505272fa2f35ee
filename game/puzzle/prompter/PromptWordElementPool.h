#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

// Instances of one element template (coins, travel keys, plain sentence
// words), kept under a pool root while unused.
class PromptWordElementPool {
public:
    PromptWordElementPool(engine::Transform* root, engine::GameObject* elementTemplate);

    // Shown under `parent`, placed from its top-left corner, scale 1, no rotation.
    engine::RectTransform* Get(engine::Vector2 size, engine::Vector2 position, engine::Transform* parent);
    // Throws std::invalid_argument for an element already in the pool.
    void Release(engine::RectTransform* element);
    void Release(const std::vector<engine::RectTransform*>& elements);
    int CountInactive() const { return _pool.CountInactive(); }

private:
    engine::Transform* _root;
    engine::GameObject* _template;
    engine::ObjectPool<engine::RectTransform*> _pool;
};
