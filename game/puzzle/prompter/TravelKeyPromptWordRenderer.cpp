/*
 * Adds a key picture in front of a word's letters and returns it when the renderer is released.
 * The first normal or hint state of a use creates the key, and a flag keeps later state changes
 * from adding another. Other code may take the key over through RemoveTravelKey, after which
 * Release no longer returns it.
 */
#include "game/puzzle/prompter/TravelKeyPromptWordRenderer.h"

#include "engine/anim/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void TravelKeyPromptWordRenderer::SetNormalStateInternal() {
    PromptWordRenderer::SetNormalStateInternal();
    CreateTravelKey();
}

void TravelKeyPromptWordRenderer::SetHintStateInternal(engine::Color bgColor, bool anim) {
    PromptWordRenderer::SetHintStateInternal(bgColor, anim);
    CreateTravelKey();
}

void TravelKeyPromptWordRenderer::CreateTravelKey() {
    // The flag is separate from the pointer, so a key that has been taken away is not created
    // again during the same use.
    if (_keyCreated || !_handler) return;
    const auto* rects = _handler->GetCharacterRects(_word);
    if (!rects || rects->empty()) return;
    _keyCreated = true;
    const float firstWidth = (*rects)[0].width;
    if (auto* t = _text.Get()) {
        auto* rt = t->GetRectTransform();
        // The first rectangle is the key's slot, so the letters move right by its width.
        rt->SetAnchoredPosition(rt->AnchoredPosition() + engine::Vector2{firstWidth, 0});
    }
    const engine::Rect R = _handler->GetReplacementCharacterRect();
    const engine::Vector2 sprite = _handler->GetTravelKeySpriteSize();
    const float h = R.height;
    const float aspect = sprite.x > 0 ? sprite.y / sprite.x : 1.0f;
    // The key is 1.3 times as high as the replacement character and keeps its picture's
    // proportions. A height of 50 and a sprite of 40 by 80 give 32.5 by 65.
    engine::Vector2 size{h / aspect * 1.3f, h * 1.3f};
    engine::Vector2 position{firstWidth * 0.5f, R.y + R.height * 0.5f};
    _travelKey = _handler->GetTravelKeyEffect(size, position, RootRect());
    if (_travelKey) {
        if (auto* image = _travelKey->GetGameObject()->GetComponent<engine::Image>()) {
            auto c = image->GetColor();
            // The key starts fully transparent but is already in place.
            image->SetColor({c.r, c.g, c.b, 0});
        }
    }
}

void TravelKeyPromptWordRenderer::PlayTravelKeyShowAnimation() {
    auto* key = _travelKey;
    auto* anim = key ? key->GetGameObject()->GetComponent<engine::Animation>() : nullptr;
    if (anim) {
        anim->Stop();
        anim->Play(TravelKeyShowAnimation);
    } else if (key) {
        // A key without an animation component of its own falls back to the renderer's.
        PlayAnimation(TravelKeyShowAnimation);
    }
}

void TravelKeyPromptWordRenderer::Release() {
    if (_travelKey && _handler) _handler->ReleaseTravelKeyEffect(_travelKey);
    _travelKey = nullptr;
    _keyCreated = false;
    // Undoes the shift made in CreateTravelKey; otherwise the next word shown by this element
    // would start with the offset.
    if (auto* t = _text.Get()) t->GetRectTransform()->SetAnchoredPosition({0, 0});
    PromptWordRenderer::Release();
}
