/*
 * Lends copies of one template and takes them back for reuse. Get places an element under the
 * borrower's parent and activates it; Release deactivates it and moves it back under _root.
 */
#include "game/puzzle/prompter/PromptWordElementPool.h"

#include "engine/scene/Scene.h"
#include "game/puzzle/prompter/PromptWordRenderer.h"

PromptWordElementPool::PromptWordElementPool(engine::Transform* root, engine::GameObject* elementTemplate)
    : _root(root),
      _template(elementTemplate),
      _pool([this] {
          auto* go = engine::Instantiate(_template, _root);
          go->SetActive(false);
          return go->GetRectTransform();
      }) {}

engine::RectTransform* PromptWordElementPool::Get(engine::Vector2 size, engine::Vector2 position, engine::Transform* parent) {
    // Without a template the caller gets null and has to check for it.
    if (!_template) return nullptr;
    auto* rt = _pool.Get();
    rt->SetParent(parent, false);
    // A reused element still has its last borrower's layout, so everything is set again.
    rt->SetAnchorMin(PromptWordRenderer::LeftTopAnchorMin);
    rt->SetAnchorMax(PromptWordRenderer::LeftTopAnchorMax);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    rt->SetLocalScale({1, 1, 1});
    rt->SetLocalEulerAngles({0, 0, 0});
    rt->GetGameObject()->SetActive(true);
    return rt;
}

void PromptWordElementPool::Release(engine::RectTransform* element) {
    if (!element) return;
    _pool.Release(element);
    element->GetGameObject()->SetActive(false);
    // Back under _root, the element is not destroyed along with the borrower's parent.
    element->SetParent(_root, false);
}

void PromptWordElementPool::Release(const std::vector<engine::RectTransform*>& elements) {
    // The caller's list keeps its pointers, so the caller must drop them itself.
    for (auto* e : elements) Release(e);
}
