#pragma once
#include "game/puzzle/prompter/PromptWordRenderer.h"

// A gap of the quote sentence: bold, underlined letters until the word is
// hinted or found.
class SentencePromptWordRenderer : public PromptWordRenderer {
public:
    static constexpr float SentencePromptWordFontSizeScale = 1.0f;

    using PromptWordRenderer::PromptWordRenderer;

    void SetPromptWordFont() override;
    void SetPromptWordSize(int fontSize) override;
    void SetBackgroundSize(engine::Vector2 size) override;
    void SetNormalStateInternal() override;
    void SetHintStateInternal(engine::Color bgColor, bool anim) override;
    void SetFoundStateInternal(bool anim) override;
    void PlayPreAnimation() override;
};
