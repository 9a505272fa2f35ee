#pragma once
#include <optional>

#include "engine/core/Math.h"
#include "game/data/config/ConfigRows.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

// What the prompter needs of the level view that hosts it.
class IWordPrompterRendererHandler {
public:
    virtual ~IWordPrompterRendererHandler() = default;
    virtual engine::Camera* UICamera() const = 0;
    virtual engine::RectTransform* CoinTransform() const = 0;
    virtual std::optional<GameFramework::Config::PromptAreaSetRow> GetCustomFontConfig() const = 0;
    virtual engine::Color GetFoundEffectColor() const = 0;
    virtual engine::RectTransform* TravelKeyTransform() const = 0;
};
