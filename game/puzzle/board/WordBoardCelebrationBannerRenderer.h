/*
 * Declares a reusable one-word banner; Create is the way to get a working one, as it fills the
 * private pointers that the other methods rely on.
 */
#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Animation;
class Image;
class RectTransform;
class Text;
}  // namespace engine

// The banner that cheers a long word over the board ("Great!", ...).
class WordBoardCelebrationBannerRenderer : public engine::Component {
public:
    static constexpr bool kRequiresRectTransform = true;
    // The class declares no RemapReferences, so nothing here would move a clone's pointers to its
    // own parts.
    static constexpr bool kCloneable = false;

    static WordBoardCelebrationBannerRenderer* Create(engine::RectTransform* parent);

    static constexpr engine::Color TextColor{1.0f, 0.85f, 0.2f, 1};
    static constexpr engine::Color PlateColor{0.29f, 0.16f, 0.05f, 0.92f};

    void Play(const std::string& word);
    const std::string& Word() const { return _word; }
    void Stop();

protected:
    void Update() override;

private:
    static constexpr float kPlateHeight = 170;
    // Added to the word's width in total, not per side.
    static constexpr float kPlatePadding = 120;

    engine::Text* _text = nullptr;
    engine::Image* _plate = nullptr;
    engine::Animation* _animation = nullptr;
    std::string _word;
};
