/*
 * Defines the element that shows one prompt word, together with the handler interface through
 * which it gets fonts, letter rectangles, coins and keys. Callers use the non-virtual state
 * setters, which do the bookkeeping, while subclasses change the look through the virtual Internal
 * methods. An element goes through type, word, size and position before its first state, and
 * Release ends that use so that the pool can hand it out again. The renderer does not own the
 * scene objects or the handler it points to.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"

namespace engine {
class Animation;
class Font;
class Image;
class ParticleSystem;
class Text;
}  // namespace engine

// One prompt word above the board: an instance of the prompt-word template
// (children "Bg", "Text" and "UIParticle") that shows the word in its
// normal, hinted or found look. Variants show coins, a travel key or
// sentence gaps.
class PromptWordRenderer {
public:
    // The values double as indexes into the pool array of PromptWordRendererPool, so they must run
    // from 0 without gaps and match that array's size.
    enum class PromptType { Normal = 0, Coin = 1, Sentence = 2, TravelKey = 3 };
    // None means that no state has been applied in the current use, which lets the first state
    // call through.
    enum class PromptState { None = 0, Normal = 1, Hint = 2, Found = 3 };

    // What the elements need of the prompter that lays them out.
    class IPromptWordRendererHandler {
    public:
        virtual ~IPromptWordRendererHandler() = default;
        // With a null template the renderer pool builds a bare UI object instead.
        virtual engine::GameObject* GetPromptWordTemplate() const = 0;
        virtual const engine::Font* GetNonSentenceFont() const = 0;
        virtual const engine::Font* GetSentenceFont() const = 0;
        // One rectangle per letter, or none for a word not displayed.
        virtual const std::vector<engine::Rect>* GetCharacterRects(const std::string& word) const = 0;
        // Holds the glyph's lower left corner relative to the cursor, and its size, so a picture
        // can be placed where the character would be drawn.
        virtual engine::Rect GetReplacementCharacterRect() const = 0;
        virtual engine::RectTransform* GetCoinEffect(engine::Vector2 size, engine::Vector2 position, engine::Transform* parent) = 0;
        // Hands back an element obtained from GetCoinEffect; the element pool throws if it has
        // been returned already.
        virtual void ReleaseCoinEffect(engine::RectTransform* coin) = 0;
        virtual void ReleaseCoinEffects(const std::vector<engine::RectTransform*>& coins) = 0;
        virtual engine::RectTransform* GetTravelKeyEffect(engine::Vector2 size, engine::Vector2 position, engine::Transform* parent) = 0;
        virtual engine::Vector2 GetTravelKeySpriteSize() const = 0;
        virtual void ReleaseTravelKeyEffect(engine::RectTransform* key) = 0;
        virtual void ReleaseTravelKeyEffects(const std::vector<engine::RectTransform*>& keys) = 0;
    };

    static constexpr engine::Color NormalColor{0, 0, 0, 1};
    static constexpr engine::Color HintColor{1, 1, 1, 1};
    static constexpr engine::Color FoundColor{0, 0, 0, 0.3529f};
    // Added in the background's own units, before its scale is applied.
    static constexpr float PromptBgPadding = 75.34f;
    // Both anchors sit on the same corner, so the position counts from the parent's top left and
    // the size delta is the actual size.
    static constexpr engine::Vector2 LeftTopAnchorMin{0, 1};
    static constexpr engine::Vector2 LeftTopAnchorMax{0, 1};
    // The clip names are plain strings looked up at run time, so they have to match the clips on
    // the animation component.
    static constexpr const char* HintAnimation = "promptword_hint";
    static constexpr const char* HintSentenceAnimation = "promptword_hintsentence";
    static constexpr const char* FeedbackAnimation = "promptword_feedback";
    static constexpr const char* FeedbackSentenceAnimation = "promptword_feedbacksentence";
    static constexpr const char* LineationAnimation = "Text_lineation";
    static constexpr const char* TravelKeyShowAnimation = "eff_ani_trkey_cx";

    // `root` is an instance of the handler's prompt-word template.
    PromptWordRenderer(engine::GameObject* root, IPromptWordRendererHandler* handler);
    // Virtual because the pool owns the variants through pointers to this base.
    virtual ~PromptWordRenderer() = default;
    PromptWordRenderer(const PromptWordRenderer&) = delete;
    PromptWordRenderer& operator=(const PromptWordRenderer&) = delete;

    engine::GameObject* Root() const { return _root.Get(); }
    engine::RectTransform* RootRect() const;
    engine::Text* TextElement() const { return _text.Get(); }
    engine::Image* Background() const { return _bg.Get(); }
    engine::Animation* Anim() const { return _animation.Get(); }
    const std::string& Word() const { return _word; }
    PromptType Type() const { return _promptType; }
    PromptState State() const { return _promptState; }
    // The state before the last change. Release leaves it alone, so after reuse it can still come
    // from an earlier word.
    PromptState OldState() const { return _oldPromptState; }

    // Sets the type and with it the font.
    void SetPromptType(PromptType type);
    void SetPromptWord(const std::string& text, int fontSize);
    void SetSize(engine::Vector2 size);
    void SetPosition(engine::Vector2 position);
    void SetVisible(bool visible);
    void SetEffectColor(engine::Color color);

    void SetNormalState();
    void SetHintState(engine::Color bgColor, bool anim);
    void SetFoundState(bool anim);

    void PlayAnimation(const std::string& name);
    void StopAnimation();

    // The hooks below are what a variant overrides. They draw without checking or recording the
    // state, so calling an Internal method directly leaves State() behind the look.
    virtual void SetPromptWordFont();
    virtual void SetPromptWordSize(int fontSize);
    virtual void SetBackgroundSize(engine::Vector2 size);
    virtual void SetNormalStateInternal();
    virtual void SetHintStateInternal(engine::Color bgColor, bool anim);
    virtual void SetFoundStateInternal(bool anim);
    // Empty here; a variant with an animation ahead of the found look overrides it.
    virtual void PlayPreAnimation() {}
    // An override has to call this version too, since it resets the state and hides the element.
    virtual void Release();

protected:
    void SetTextColor(engine::Color color);
    void SetBackgroundVisible(bool visible);
    void SetBackgroundColor(engine::Color color);
    // The text fills the whole element again.
    void StretchText();

    // The references can yield null, so they are tested at each use rather than once in the
    // constructor.
    engine::Ref<engine::GameObject> _root;
    engine::Ref<engine::Image> _bg;
    engine::Ref<engine::Text> _text;
    std::string _word;
    // Not owned; it has to outlive the renderer, whose release may still call it.
    IPromptWordRendererHandler* _handler = nullptr;
    PromptState _promptState = PromptState::None;
    PromptState _oldPromptState = PromptState::None;
    PromptType _promptType = PromptType::Normal;
    engine::Ref<engine::Animation> _animation;
    engine::Ref<engine::GameObject> _particleObj;
    std::vector<engine::Ref<engine::ParticleSystem>> _particleSystems;
};
