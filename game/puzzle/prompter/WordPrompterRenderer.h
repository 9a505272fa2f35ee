/*
 * Lays out and animates a level's prompt and answers the level view's questions about where its
 * words sit. A word map enters through SetWordMap and becomes a joined string for the hidden text,
 * whose measured rects then place renderers kept in a map keyed by word. Those renderers reach
 * back through the handler interface implemented here for fonts, rects and pooled elements. A
 * layout can complete later through an engine event, so the cached strings and rects are settled
 * once none is pending. Flights outlive the call that starts them and are tracked by id.
 */
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Sequence.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/data/config/ConfigRows.h"
#include "game/data/levels/WordLine.h"
#include "game/data/levels/WordMap.h"
#include "game/puzzle/prompter/IWordPrompterRendererHandler.h"
#include "game/puzzle/prompter/PromptWordElementPool.h"
#include "game/puzzle/prompter/PromptWordRenderer.h"
#include "game/puzzle/prompter/PromptWordRendererPool.h"

namespace engine {
// Font is used here as a pointer, and Animator and Text sit inside Ref, so declarations are
// enough; a source file that works with these types needs their full headers.
class Animator;
class Font;
class Image;
class Text;
}  // namespace engine

// The prompt area above the board: the title and either the level's words
// or the quote sentence with its gaps. The whole prompt is first written as
// one hidden measuring text that the engine lays out (wrapping, best fit);
// the prompter then reads back where each letter landed and puts one
// element exactly over each word.
class WordPrompterRenderer : public engine::Component, public PromptWordRenderer::IPromptWordRendererHandler {
public:
    // Matches the C++ side: the unique_ptr pools below already make the class impossible to copy.
    static constexpr bool kCloneable = false;
    static constexpr bool kRequiresRectTransform = true;

    using WordMap = Gridquest::LevelDataStructure::WordMap;
    using WordLine = Gridquest::LevelDataStructure::WordLine;
    using LineColor = Gridquest::LevelDataStructure::LineColor;
    using PromptAreaSetRow = GameFramework::Config::PromptAreaSetRow;

    static constexpr float SentencePromptWordFontSizeScale = 1.0f;
    // Closes size before bold, so the matching prefix has to open bold first and size inside it,
    // as in <b><size=40>word</size></b>.
    static constexpr const char* SentencePromptWordSuffix = "</size></b>";
    // This and the next two are single bytes, so swapping one for one ASCII letter leaves later
    // offsets in a joined string unchanged.
    static constexpr char CoinPromptWordReplacementChar = 'G';
    static constexpr char SentenceUnderlineReplacementChar = '_';
    static constexpr char SentencePromptWordPlaceHolderChar = '@';
    // Idle seconds and failed swipes before the twister tip shows.
    static constexpr double TwisterTipIdleSeconds = 15.0;
    static constexpr int TwisterTipFailCount = 3;

    // Set in the level view's layout.
    engine::Ref<engine::GameObject> PromptWordTemplate;
    engine::Ref<engine::GameObject> CoinPromptWordTemplate;
    engine::Ref<engine::GameObject> SentencePlainTextTemplate;
    engine::Ref<engine::RectTransform> TravelKeyTemplateRt;
    engine::Ref<engine::RectTransform> PrompterRootTrans;
    engine::Ref<engine::RectTransform> PromptPanelTrans;
    engine::Ref<engine::RectTransform> PromptContentTrans;
    engine::Ref<engine::Text> PlaceHolderText;
    engine::Ref<engine::Text> TitleText;
    engine::Ref<engine::GameObject> TitleFlagImage;
    engine::Ref<engine::GameObject> TitleFlagImageB;
    // Both fonts are raw, non-owning pointers that stay null until assigned, and the font getters
    // below pass that null straight on.
    const engine::Font* SententceFont = nullptr;
    const engine::Font* NonSentenceFont = nullptr;
    engine::Ref<engine::GameObject> TwisterButtonObj;
    engine::Ref<engine::Animator> Ani;
    engine::Ref<engine::RectTransform> GuidePos;
    engine::Vector3 GuideKeyWorldPos;

    // Makes the component known to view templates, once.
    static void RegisterComponent();

    // Life.
    void Initialize(IWordPrompterRendererHandler* handler);
    void DeInitialize();
    void Clear();
    void Reset();
    // The map and font row are kept in optionals by value, so they do not depend on the caller's
    // objects staying alive. Omitting fontConfig passes an empty optional.
    void SetWordMap(const WordMap& wordMap, const std::vector<std::string>& travelKeys,
                    const std::optional<PromptAreaSetRow>& fontConfig = std::nullopt);
    void SetFoundPromptWords(const std::vector<std::string>& words);
    void SetTravelKeyPromptWords(const std::vector<std::string>& words);
    // The two lists are separate, and nothing in the signature ties their lengths, so pass one
    // colour per word in the same order.
    void SetHintPromptWords(const std::vector<std::string>& words, const std::vector<LineColor>& colors);

    // Word states; unknown words are ignored.
    void ResetPromptWord(const std::string& word);
    void HintPromptWord(const std::string& word, engine::Color color);
    void FoundPromptWord(const std::string& word);
    void PrePlayFoundPromptWordAnimation(const std::string& word);

    // Queries.
    float PrompterHeight() const;
    engine::RectTransform* GetPromptRenderRect(const std::string& word) const;
    PromptWordRenderer* GetPromptWordRenderer(const std::string& word) const;
    engine::GameObject* GetTwisterFlagImageTrans() const;
    const engine::Font* GetPromptWordFont() const;
    int GetPromptWordFontSize() const;
    std::vector<engine::Vector3> GetPromptCharacterPosition(const WordLine& wordLine,
                                                            const std::function<engine::Vector3(engine::Vector3)>& traverse) const;

    // What the layout made, for the level view and its checks.
    const std::string& JoinedDisplayedString() const { return _joinedDisplayedString; }
    // Like its neighbours, this returns a reference to the live member, so a caller that needs the
    // values across another layout should copy them.
    const std::vector<int>& JoinedDisplayedWordIndexes() const { return _joinedDisplayedWordIndexes; }
    const std::vector<int>& JoinedPromptWordIndexes() const { return _joinedPromptWordIndexes; }
    const std::vector<std::string>& DisplayedWords() const { return _displayedWords; }
    const std::vector<engine::Rect>& DisplayedWordRects() const { return _displayedWordRects; }
    const std::vector<std::vector<engine::Rect>>& CharacterRects() const { return _characterRects; }
    const std::vector<engine::RectTransform*>& SentencePlainTexts() const { return _sentencePlainText; }
    // Handle 0 means no layout event is being waited for.
    bool IsLayoutPending() const { return _layoutHandle != 0; }

    // Flights: seconds the flight takes, 0 when nothing flies.
    float PlayCoinAnimation(const std::string& word, const std::function<void(int)>& startCallback,
                            const std::function<void(int)>& finishCallback);
    // The callback comes by reference, and a lambda written in the call dies when that statement
    // ends, so whatever fires it on landing needs its own copy.
    float PlayTravelKeyAnimation(const std::string& word, const std::function<void()>& callback);
    void PlayPromptTravelKeyShowAnimation();
    void PlayTravelKeyGuideAniBefore();
    void PlayTravelKeyGuideAnimation();
    // Static, so there is no prompter instance to read. The start point, the returned pair and the
    // end point make the four points a cubic curve takes.
    static std::pair<engine::Vector2, engine::Vector2> CalculateControlPoint(engine::Vector2 startPoint, engine::Vector2 endPoint,
                                                                             float height, float lengthScale);

    // The twister tip.
    bool IsTestOpen = false;
    void FailAdd();
    void ResetTime();
    void ResetFaileAndTime();
    void ShowTwisterTip();
    void ShowTwisterGuide();
    int FailCount() const { return _failCount; }
    // Counts coin flights alone: with two coins and one travel key in the air it returns 2.
    int RunningCoinFlights() const { return static_cast<int>(_coinTweens.size()); }

    // IPromptWordRendererHandler.
    engine::GameObject* GetPromptWordTemplate() const override { return PromptWordTemplate.Get(); }
    const engine::Font* GetNonSentenceFont() const override { return NonSentenceFont; }
    const engine::Font* GetSentenceFont() const override { return SententceFont; }
    // The pointer refers to stored lists, so do not keep it across a new layout, which can replace
    // them.
    const std::vector<engine::Rect>* GetCharacterRects(const std::string& word) const override;
    engine::Rect GetReplacementCharacterRect() const override { return _replacementPromptCharRect; }
    // Coins and keys have separate pools but share the type RectTransform*, so the compiler will
    // not catch a key handed to ReleaseCoinEffect. Return each element through the release method
    // of its own kind.
    engine::RectTransform* GetCoinEffect(engine::Vector2 size, engine::Vector2 position, engine::Transform* parent) override;
    void ReleaseCoinEffect(engine::RectTransform* coin) override;
    void ReleaseCoinEffects(const std::vector<engine::RectTransform*>& coins) override;
    engine::RectTransform* GetTravelKeyEffect(engine::Vector2 size, engine::Vector2 position, engine::Transform* parent) override;
    engine::Vector2 GetTravelKeySpriteSize() const override;
    void ReleaseTravelKeyEffect(engine::RectTransform* key) override;
    void ReleaseTravelKeyEffects(const std::vector<engine::RectTransform*>& keys) override;

    int DefaultSentencePromptWordFontSize() const { return _defaultSentencePromptWordFontSize; }
    const std::string& SentencePromptWordPrefix() const { return _sentencePromptWordPrefix; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    bool IsSentence() const;
    bool IsTravelKeyWord(const std::string& word) const;
    static double Now();

    void SetTitle();
    void SetTwister();
    void GetPromptStringForLayout();
    void GetNonSentencePromptStringForLayout();
    void GetSentencePromptStringForLayout();
    void SetPlaceHolderTextProperty();
    void SetPlaceHolderTextDynamicProperty();
    void SetBgImage();

    void SetupPrompterLayout();
    int CalculateLayout();
    void CalculateReplacementCharTextLayout();
    // Const and separate from the replacement step, so deciding which words to change leaves the
    // text untouched. Underlines and letters differ in width in a proportional font, so rects
    // measured before a replacement may no longer fit the text.
    std::vector<int> CheckIfSentencePromptWordNeedToBeReplaced() const;
    void ReplaceSentencePromptWordWithUnderline(const std::vector<int>& words);
    int RecalculateNonSentenceLayout(const PromptAreaSetRow& config);
    void GenerateDisplayedWord();
    void RefreshDisplayWordState();
    void RefreshPrompterRootHeight(int lineCount);
    void WithdrawLayout();

    IWordPrompterRendererHandler* _handler = nullptr;
    // Keys are unique, so a word listed twice shares one entry. Look words up with find, since
    // operator[] would insert a null renderer for an unknown word. The map does not own its
    // renderers.
    std::map<std::string, PromptWordRenderer*> _promptWordRenderers;
    // The four pools are null until created. Destroying a pool leaves the raw pointers in the map
    // above and in _sentencePlainText as they were, so clear those along with it.
    std::unique_ptr<PromptWordRendererPool> _promptWordRendererPool;
    std::unique_ptr<PromptWordElementPool> _promptWordCoinPool;
    std::unique_ptr<PromptWordElementPool> _promptWordTravelKeyPool;
    std::unique_ptr<PromptWordElementPool> _sentencePlainTextPool;
    // Empty until a level is set; check it before dereferencing.
    std::optional<WordMap> _wordMap;
    std::string _joinedDisplayedString;
    std::vector<int> _joinedDisplayedWordIndexes;
    std::vector<int> _joinedPromptWordIndexes;
    // One inner list per word, with a rect per character, so CAT takes three rects.
    std::vector<std::vector<engine::Rect>> _characterRects;
    std::vector<engine::Rect> _displayedWordRects;
    std::vector<std::string> _displayedWords;
    engine::Rect _replacementPromptCharRect;
    std::vector<engine::RectTransform*> _sentencePlainText;
    std::vector<std::string> _foundPromptWords;
    std::vector<std::string> _hintPromptWords;
    std::vector<LineColor> _hintPromptWordColors;
    std::vector<std::string> _travelKeyWords;
    // Running flights, each under an id its completion finds it by.
    std::vector<std::pair<int, engine::Sequence>> _coinTweens;
    std::optional<PromptAreaSetRow> _promptAreaSet;
    std::vector<std::pair<int, engine::Sequence>> _travelKeyTweens;
    // One counter serves both flight lists. Ids are needed because positions shift on erase: with
    // flights 0, 1 and 2, removing 0 moves flight 2 to position 1.
    int _nextTweenId = 0;
    int _defaultSentencePromptWordFontSize = 0;
    std::string _sentencePromptWordPrefix;
    int _failCount = 0;
    // Compared with Now(), in seconds. Against the initial 0 the idle span is the whole clock
    // reading, so at 20 it already exceeds the 15 second limit; set it before relying on the span.
    double _lastHandleTime = 0;

    // Must return to 0 once the event is handled or withdrawn, or IsLayoutPending keeps reporting
    // true.
    engine::EventHandle _layoutHandle = 0;
    // Flights finish after a Clear only if they were not killed; this guards
    // their completions against a prompter that is gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
