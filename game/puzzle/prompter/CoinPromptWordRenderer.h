#pragma once
#include <vector>

#include "game/puzzle/prompter/PromptWordRenderer.h"

// A hidden word: coins stand in for its letters until it is hinted; when it
// is found the prompter flies its coins to the coin counter.
class CoinPromptWordRenderer : public PromptWordRenderer {
public:
    using PromptWordRenderer::PromptWordRenderer;

    const std::vector<engine::RectTransform*>& GetCoins() const { return _coins; }
    void RemoveCoin(engine::RectTransform* coin);

    void SetNormalStateInternal() override;
    void SetHintStateInternal(engine::Color bgColor, bool anim) override;
    void SetFoundStateInternal(bool anim) override;
    void Release() override;

private:
    void ShowCoins();
    void ReturnCoins();

    std::vector<engine::RectTransform*> _coins;
};
