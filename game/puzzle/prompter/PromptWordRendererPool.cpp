/*
 * Builds prompt-word renderers on demand and recycles them, with a separate pool for each prompt
 * type. Get takes a renderer of the right kind and sets type, text, size, anchors, position and
 * visibility, but no prompt state; the caller applies that afterwards. Release uses the renderer's
 * stored type to find the pool it came from. The renderers themselves stay in an owning list for
 * the life of this object, whether in use or idle.
 */
#include "game/puzzle/prompter/PromptWordRendererPool.h"

#include "engine/scene/Scene.h"
#include "game/puzzle/prompter/CoinPromptWordRenderer.h"
#include "game/puzzle/prompter/SentencePromptWordRenderer.h"
#include "game/puzzle/prompter/TravelKeyPromptWordRenderer.h"

PromptWordRendererPool::PromptWordRendererPool(engine::Transform* root, PromptWordRenderer::IPromptWordRendererHandler* handler)
    : _root(root), _handler(handler) {
    for (std::size_t i = 0; i < _pools.size(); ++i) {
        auto type = static_cast<PromptType>(i);
        // The lambda keeps this pointer and the type, so the object must stay at one address while
        // its pools are in use.
        _pools[i] = std::make_unique<engine::ObjectPool<PromptWordRenderer*>>([this, type] { return Create(type); });
    }
}

PromptWordRenderer* PromptWordRendererPool::Create(PromptType type) {
    auto* tmpl = _handler ? _handler->GetPromptWordTemplate() : nullptr;
    auto* go = tmpl ? engine::Instantiate(tmpl, _root) : engine::GameObject::CreateUI("PromptWord", _root);
    // Stays hidden until Get has filled it in, so a half-prepared element is not shown.
    go->SetActive(false);
    std::unique_ptr<PromptWordRenderer> made;
    switch (type) {
        case PromptType::Coin: made = std::make_unique<CoinPromptWordRenderer>(go, _handler); break;
        case PromptType::Sentence: made = std::make_unique<SentencePromptWordRenderer>(go, _handler); break;
        case PromptType::TravelKey: made = std::make_unique<TravelKeyPromptWordRenderer>(go, _handler); break;
        case PromptType::Normal: made = std::make_unique<PromptWordRenderer>(go, _handler); break;
    }
    // The list holds pointers to the renderers, so the address handed out stays valid when the
    // list grows.
    _owned.push_back(std::move(made));
    return _owned.back().get();
}

PromptWordRenderer* PromptWordRendererPool::Get(PromptType type, const std::string& text, int fontSize,
                                                engine::Vector2 size, engine::Vector2 position, engine::Color color) {
    auto* r = Pool(type).Get();
    // The type comes first because it selects the font, and Release later relies on it to choose
    // the pool.
    r->SetPromptType(type);
    r->SetPromptWord(text, fontSize);
    r->SetSize(size);
    if (auto* rt = r->RootRect()) {
        rt->SetAnchorMin(PromptWordRenderer::LeftTopAnchorMin);
        rt->SetAnchorMax(PromptWordRenderer::LeftTopAnchorMax);
        rt->SetPivot({0.5f, 0.5f});
    }
    // The caller gives the top left corner, while the pivot is the centre. A corner at (10, -20)
    // with size 100 by 40 becomes a centre at (60, -40).
    r->SetPosition({position.x + size.x / 2, position.y - size.y / 2});
    r->SetVisible(true);
    r->SetEffectColor(color);
    return r;
}

void PromptWordRendererPool::Release(PromptWordRenderer* renderer) {
    if (!renderer) return;
    auto& pool = Pool(renderer->Type());
    // Checked before the element is touched, so a second release changes nothing.
    pool.Release(renderer);
    renderer->Release();
}

void PromptWordRendererPool::Release(const std::vector<PromptWordRenderer*>& renderers) {
    for (auto* r : renderers) Release(r);
}
