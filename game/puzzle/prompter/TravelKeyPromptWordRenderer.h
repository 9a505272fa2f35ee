#pragma once
#include "game/puzzle/prompter/PromptWordRenderer.h"

// A travel-key word: a key sits in the slot before its letters and flies to
// the key counter when the word is found.
class TravelKeyPromptWordRenderer : public PromptWordRenderer {
public:
    using PromptWordRenderer::PromptWordRenderer;

    engine::RectTransform* GetTravelKey() const { return _travelKey; }
    void RemoveTravelKey() { _travelKey = nullptr; }
    void PlayTravelKeyShowAnimation();

    void SetNormalStateInternal() override;
    void SetHintStateInternal(engine::Color bgColor, bool anim) override;
    void Release() override;

private:
    void CreateTravelKey();

    engine::RectTransform* _travelKey = nullptr;
    bool _keyCreated = false;
};
