#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Animation;
class RectTransform;
class Text;
}  // namespace engine

// The banner that cheers a long word over the board ("Great!", ...).
class WordBoardCelebrationBannerRenderer : public engine::Component {
public:
    static constexpr bool kRequiresRectTransform = true;
    static constexpr bool kCloneable = false;

    static WordBoardCelebrationBannerRenderer* Create(engine::RectTransform* parent);

    void Play(const std::string& word);
    const std::string& Word() const { return _word; }
    void Stop();

protected:
    void Update() override;

private:
    engine::Text* _text = nullptr;
    engine::Animation* _animation = nullptr;
    std::string _word;
};
