#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Animation;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine

// The word bubble above the board: shows the letters under the line while
// it is drawn, and the success or failure feedback when it ends.
class WordHintRenderer : public engine::Component {
public:
    static constexpr bool kRequiresRectTransform = true;
    static constexpr bool kCloneable = false;
    static constexpr float TextWidthPadding = 72;

    // Builds the bubble (hidden) under `parent`, its bottom edge at `bottomY`
    // above the parent's top edge.
    static WordHintRenderer* Create(engine::RectTransform* parent, float bottomY);

    void Show(engine::Color background);
    void SetWord(const std::string& word);
    const std::string& Word() const { return _word; }
    void PlaySuccess(const std::string& word);
    // The short form for words of fewer than 2 letters.
    void PlayFailure(const std::string& word);
    void StopAnimation();
    void Hide();
    bool IsShown() const;
    // The clip that plays or played last.
    const std::string& CurrentAnimation() const;

    float FailureLength() const { return _failureLength; }
    float Failure1Length() const { return _failure1Length; }
    float SuccessLength() const { return _successLength; }

protected:
    void Update() override;

private:
    void Play(const char* clip);

    engine::Image* _background = nullptr;
    engine::Text* _text = nullptr;
    engine::CanvasGroup* _group = nullptr;
    engine::Animation* _animation = nullptr;
    std::string _word;
    float _failureLength = 0;
    float _failure1Length = 0;
    float _successLength = 0;
    // Hides the bubble once its feedback has played.
    bool _hideWhenDone = false;
};
