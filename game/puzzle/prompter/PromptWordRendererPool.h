/*
 * Keeps renderers for reuse, sorted by prompt type, and owns them throughout. Callers borrow a
 * renderer with Get and give it back with Release, and must not delete it.
 */
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ObjectPool.h"
#include "game/puzzle/prompter/PromptWordRenderer.h"

// The prompt-word elements, one pool per kind, instances of the handler's
// prompt-word template under the pool root.
class PromptWordRendererPool {
public:
    using PromptType = PromptWordRenderer::PromptType;

    PromptWordRendererPool(engine::Transform* root, PromptWordRenderer::IPromptWordRendererHandler* handler);

    PromptWordRenderer* Get(PromptType type, const std::string& text, int fontSize, engine::Vector2 size,
                            engine::Vector2 position, engine::Color color);
    // Throws std::invalid_argument for a renderer already in the pool.
    void Release(PromptWordRenderer* renderer);
    void Release(const std::vector<PromptWordRenderer*>& renderers);
    int CountInactive(PromptType type) const { return Pool(type).CountInactive(); }

private:
    // The type's value is used directly as the index, without a range check.
    engine::ObjectPool<PromptWordRenderer*>& Pool(PromptType type) { return *_pools[static_cast<std::size_t>(type)]; }
    const engine::ObjectPool<PromptWordRenderer*>& Pool(PromptType type) const { return *_pools[static_cast<std::size_t>(type)]; }
    PromptWordRenderer* Create(PromptType type);

    engine::Transform* _root;
    PromptWordRenderer::IPromptWordRendererHandler* _handler;
    // Owns the renderers that Create has made; the pools below only hold plain pointers to them.
    std::vector<std::unique_ptr<PromptWordRenderer>> _owned;
    // The size must equal the number of prompt types, and the constructor fills every slot before
    // Pool can be used.
    std::array<std::unique_ptr<engine::ObjectPool<PromptWordRenderer*>>, 4> _pools;
};
