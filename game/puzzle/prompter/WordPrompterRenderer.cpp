/*
 * Lays out the prompt words of a level by letting a hidden-to-be placeholder text measure them and
 * then putting a pooled element over each measured word. SetWordMap resets the old level, builds
 * one joined string and registers a single layout pass that runs before the canvases render. That
 * pass turns character positions into rectangles, creates the elements and applies the found and
 * hint states stored by then. Several lists run in parallel by displayed word, so they must be
 * filled and cleared together. The class is also the handler its renderers call for fonts,
 * rectangles, coins and keys.
 */
#include "game/puzzle/prompter/WordPrompterRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/Utf8.h"
#include "engine/text/FontRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/TemplateProps.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "game/data/config/EffectManager.h"
#include "game/data/config/ConfigTables.h"
#include "game/puzzle/prompter/CoinPromptWordRenderer.h"
#include "game/puzzle/session/LevelManager.h"
#include "game/services/ABTestManager.h"

using engine::Rect;
using engine::Utf8;
using engine::Vector2;
using engine::Vector3;
using Gridquest::LevelDataStructure::GridquestType;

namespace {

const EffectProfile& Profile() { return EffectManager::Instance().Profile(); }

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (auto* g = go.Get()) g->SetActive(on);
}

bool Contains(const std::vector<std::string>& list, const std::string& word) {
    return std::find(list.begin(), list.end(), word) != list.end();
}

// Byte offset of a UTF-16 index: the text engine counts UTF-16 units.
std::size_t ByteOffset(std::string_view text, int utf16Index) {
    // A character above U+FFFF counts as two units but takes four bytes. In a text of a one-byte
    // letter, a two-byte letter and such a character, index 4 gives offset 7. An index past the
    // end gives the text's size.
    std::size_t pos = 0;
    int units = 0;
    while (pos < text.size() && units < utf16Index) {
        char32_t c = Utf8::Next(text, pos);
        units += c > 0xFFFF ? 2 : 1;
    }
    return pos;
}

}  // namespace

// Life.

void WordPrompterRenderer::Initialize(IWordPrompterRendererHandler* handler) {
    _handler = handler;
    _promptWordRendererPool = std::make_unique<PromptWordRendererPool>(PromptContentTrans.Get(), this);
    // The old renderers belonged to the pool just replaced, so their pointers must not be kept.
    _promptWordRenderers.clear();
    auto* panel = PromptPanelTrans.Get();
    auto* keyTemplate = TravelKeyTemplateRt.Get();
    _promptWordCoinPool = std::make_unique<PromptWordElementPool>(panel, CoinPromptWordTemplate.Get());
    _sentencePlainTextPool = std::make_unique<PromptWordElementPool>(panel, SentencePlainTextTemplate.Get());
    // A missing key template is passed on as null.
    _promptWordTravelKeyPool = std::make_unique<PromptWordElementPool>(panel, keyTemplate ? keyTemplate->GetGameObject() : nullptr);
    _coinTweens.clear();
    _travelKeyTweens.clear();
    _defaultSentencePromptWordFontSize = Profile().Prompter_DefaultSentenceWordFontSize;
    // The opening tags stand before each prompt word in the measured sentence, so its letters are
    // measured bold and at this size.
    _sentencePromptWordPrefix = "<b><size=" + std::to_string(_defaultSentencePromptWordFontSize) + ">";
}

void WordPrompterRenderer::DeInitialize() { Clear(); }

void WordPrompterRenderer::Clear() {
    // Killed flights skip their completions; the renderers' release returns
    // their coins and keys instead.
    auto kill = [](std::vector<std::pair<int, engine::Sequence>>& list) {
        // The list is moved out before anything is killed, so a change to the member during a kill
        // cannot disturb the loop.
        auto running = std::move(list);
        list.clear();
        for (auto& [id, t] : running) {
            if (t.IsActive() && !t.IsComplete()) t.Kill(false);
        }
    };
    kill(_coinTweens);
    kill(_travelKeyTweens);
    // A pass still waiting would otherwise lay out a level that has been cleared.
    WithdrawLayout();
    if (!*_alive) {
        // Going down with the view: the elements go with it.
        _sentencePlainText.clear();
        _promptWordRenderers.clear();
        return;
    }
    // The flights were stopped above, so nothing moves an element any more once it is back in its
    // pool.
    if (_sentencePlainTextPool) _sentencePlainTextPool->Release(_sentencePlainText);
    _sentencePlainText.clear();
    if (_promptWordRendererPool) {
        // Each release also sends the renderer's own extras back through this object, so the
        // element pools must still exist here.
        for (auto& [word, renderer] : _promptWordRenderers) _promptWordRendererPool->Release(renderer);
    }
    _promptWordRenderers.clear();
}

void WordPrompterRenderer::Reset() {
    // Comes first, as it returns the old level's elements and removes a waiting layout pass; the
    // registration below therefore does not leave two in place.
    Clear();
    _foundPromptWords.clear();
    _hintPromptWords.clear();
    _hintPromptWordColors.clear();
    _travelKeyWords.clear();
    _promptAreaSet.reset();
    // Layout is put off until the canvases are about to render, which gives callers time to set
    // found and hinted words after SetWordMap. The callback holds a plain pointer to this object,
    // so OnDestroy has to withdraw it.
    _layoutHandle = engine::Canvas::WillRenderCanvases().Add([this] { SetupPrompterLayout(); });
    if (auto* panel = PromptPanelTrans.Get()) {
        panel->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                         static_cast<float>(Profile().Prompter_DefaultPlaceHolderWidth));
    }
    _lastHandleTime = Now();
}

void WordPrompterRenderer::WithdrawLayout() {
    // Zero stands for no registered pass, which makes repeated calls harmless.
    if (_layoutHandle != 0) engine::Canvas::WillRenderCanvases().Remove(_layoutHandle);
    _layoutHandle = 0;
}

void WordPrompterRenderer::OnDestroy() {
    *_alive = false;
    // The flag above is already down, so a later Clear drops its lists without touching the pools.
    // Flights are killed without running their completions.
    for (auto& [id, t] : _coinTweens) {
        if (t.IsActive()) t.Kill(false);
    }
    for (auto& [id, t] : _travelKeyTweens) {
        if (t.IsActive()) t.Kill(false);
    }
    _coinTweens.clear();
    _travelKeyTweens.clear();
    WithdrawLayout();
}

void WordPrompterRenderer::SetWordMap(const WordMap& wordMap, const std::vector<std::string>& travelKeys,
                                      const std::optional<PromptAreaSetRow>& fontConfig) {
    // Reset empties the key words and the font settings, so the new values can be stored only
    // after it.
    Reset();
    // Must be in place before the joined string is built, because a key word gets an extra slot
    // there.
    _travelKeyWords = travelKeys;
    _wordMap = wordMap;
    _promptAreaSet = fontConfig;
    // The caller's settings win; the handler is asked only when none were passed.
    if (!_promptAreaSet && _handler) _promptAreaSet = _handler->GetCustomFontConfig();
    if (auto* content = PromptContentTrans.Get()) content->GetGameObject()->SetActive(true);
    // The last layout pass switched the placeholder off, and it has to be active to be measured
    // again.
    if (auto* text = PlaceHolderText.Get()) text->GetGameObject()->SetActive(true);
    SetTitle();
    SetTwister();
    GetPromptStringForLayout();
    SetPlaceHolderTextProperty();
    // Runs after the general settings, since it replaces the best fit and overflow chosen there.
    SetPlaceHolderTextDynamicProperty();
    SetBgImage();
}

void WordPrompterRenderer::SetFoundPromptWords(const std::vector<std::string>& words) {
    // An empty list keeps the words already set. Reset clears them, so this has to be called after
    // SetWordMap, and before the layout pass if the words are to appear as found from the start.
    if (!words.empty()) _foundPromptWords = words;
}

void WordPrompterRenderer::SetTravelKeyPromptWords(const std::vector<std::string>& words) {
    // Replaces the list but does not rebuild the joined string, whose key slots come from the
    // words given to SetWordMap.
    if (!words.empty()) _travelKeyWords = words;
}

void WordPrompterRenderer::SetHintPromptWords(const std::vector<std::string>& words, const std::vector<LineColor>& colors) {
    // The colours are looked up by the word's index, so lists of different length are refused as a
    // whole.
    if (words.empty() || words.size() != colors.size()) return;
    _hintPromptWords = words;
    _hintPromptWordColors = colors;
}

// Word states.

void WordPrompterRenderer::ResetPromptWord(const std::string& word) {
    if (auto* r = GetPromptWordRenderer(word)) r->SetNormalState();
}

void WordPrompterRenderer::HintPromptWord(const std::string& word, engine::Color color) {
    // A hint given during play is animated, unlike one restored by RefreshDisplayWordState.
    if (auto* r = GetPromptWordRenderer(word)) r->SetHintState(color, true);
}

void WordPrompterRenderer::FoundPromptWord(const std::string& word) {
    if (auto* r = GetPromptWordRenderer(word)) r->SetFoundState(true);
}

void WordPrompterRenderer::PrePlayFoundPromptWordAnimation(const std::string& word) {
    if (auto* r = GetPromptWordRenderer(word)) r->PlayPreAnimation();
}

// Queries.

PromptWordRenderer* WordPrompterRenderer::GetPromptWordRenderer(const std::string& word) const {
    // The key is the word as the level spells it, not the upper-case text on the element. The map
    // is empty until the layout pass has run, and plain sentence words have no entry.
    auto it = _promptWordRenderers.find(word);
    return it != _promptWordRenderers.end() ? it->second : nullptr;
}

float WordPrompterRenderer::PrompterHeight() const {
    return _displayedWordRects.empty() ? 0.0f : _displayedWordRects[0].height;
}

engine::RectTransform* WordPrompterRenderer::GetPromptRenderRect(const std::string& word) const {
    auto* r = GetPromptWordRenderer(word);
    return r ? r->RootRect() : nullptr;
}

engine::GameObject* WordPrompterRenderer::GetTwisterFlagImageTrans() const {
    return ABTestManager::Instance().IsTwisterPlus() ? TitleFlagImageB.Get() : TitleFlagImage.Get();
}

bool WordPrompterRenderer::IsSentence() const { return _wordMap && _wordMap->SearchType == GridquestType::Sentence; }

bool WordPrompterRenderer::IsTravelKeyWord(const std::string& word) const { return Contains(_travelKeyWords, word); }

const engine::Font* WordPrompterRenderer::GetPromptWordFont() const { return IsSentence() ? SententceFont : NonSentenceFont; }

// The elements must use the size the placeholder was measured with, or their letters would not fit
// the rectangles. With best fit that size is known only after the text has been generated.
int WordPrompterRenderer::GetPromptWordFontSize() const {
    if (IsSentence()) return Profile().Prompter_DefaultSentenceWordFontSize;
    if (_promptAreaSet) return _promptAreaSet->FontSize;
    auto* text = PlaceHolderText.Get();
    if (!text) return Profile().Prompter_DefaultPromptWordFontSize;
    // Default rounding: halves to even.
    return static_cast<int>(std::nearbyint(text->CachedTextGenerator().FontSizeUsedForBestFit() / text->PixelsPerUnit()));
}

std::vector<Vector3> WordPrompterRenderer::GetPromptCharacterPosition(const WordLine& wordLine,
                                                                      const std::function<Vector3(Vector3)>& traverse) const {
    std::vector<Vector3> result;
    const std::string* word = _wordMap ? _wordMap->GetPromptWordByWordLine(wordLine) : nullptr;
    auto* panel = PromptPanelTrans.Get();
    if (!word || !panel) return result;
    auto it = std::find(_displayedWords.begin(), _displayedWords.end(), *word);
    if (it == _displayedWords.end()) return result;
    const auto index = static_cast<std::size_t>(it - _displayedWords.begin());
    // Words are listed before they are measured, so between SetWordMap and the layout pass there
    // may be no rectangles yet.
    if (index >= _characterRects.size()) return result;
    const auto& rects = _characterRects[index];
    const Rect panelRect = panel->GetRect();
    // A travel-key word's first slot is the key's.
    for (std::size_t i = IsTravelKeyWord(*word) ? 1 : 0; i < rects.size(); ++i) {
        const Rect& r = rects[i];
        // Turns an offset from the panel's top left corner into the letter's centre, measured from
        // the panel's middle. In a panel of 600 by 200, a letter of 40 by 50 at (0, 0) lands at
        // (-280, 75).
        Vector3 local{r.x - panelRect.width * 0.5f + r.width * 0.5f, panelRect.height * 0.5f + r.y - r.height * 0.5f, 0};
        Vector3 world = panel->TransformPoint(local);
        // The caller may map the world position into another space; without a function it is
        // returned unchanged.
        result.push_back(traverse ? traverse(world) : world);
    }
    return result;
}

// Title and skin.

void WordPrompterRenderer::SetTitle() {
    if (!_wordMap) return;
    auto& ab = ABTestManager::Instance();
    auto* title = TitleText.Get();
    const auto type = _wordMap->SearchType;
    // These levels show their own title and no twister extras.
    if (type == GridquestType::Theme || type == GridquestType::Sentence || ab.IsTwisterClamp()) {
        if (title) title->SetText(_wordMap->Title);
        Show(TitleFlagImage, false);
        Show(TitleFlagImageB, false);
        Show(TwisterButtonObj, false);
        return;
    }
    // Types other than these three look up -1, and an id without an entry leaves the title empty.
    int id = type == GridquestType::Rhyme ? 102 : type == GridquestType::Synonym ? 101 : type == GridquestType::Antonym ? 100 : -1;
    const auto& strings = GameFramework::Config::ConfigTables::Instance().StringTableDict();
    auto it = strings.find(id);
    if (title) title->SetText(it != strings.end() ? it->second.Description() : std::string());
    auto* level = LevelManager::Instance();
    // The plus look needs the test group, a running level and classic mode together; otherwise the
    // ordinary flag is shown. The two flags exclude each other.
    const bool p = ab.IsTwisterPlus() && level && level->LevelMode() == LevelMode::Classic;
    Show(TwisterButtonObj, p);
    Show(TitleFlagImageB, p);
    Show(TitleFlagImage, !p);
    if (title) {
        if (auto* parent = title->GetTransform()->Parent()) {
            if (p) parent->SetLocalPosition({0, -29, 0});
            // The title text has just changed, so the parent is laid out at once instead of
            // keeping its old measure until a later pass.
            if (auto* rt = parent->GetGameObject()->GetRectTransform()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
        }
    }
}

// The twister skin pictures come with the skins; only the twister-plus
// look, off in this build, would ask for them.
void WordPrompterRenderer::SetBgImage() {}

// Measuring text.

void WordPrompterRenderer::GetPromptStringForLayout() {
    // The displayed words, their start indexes, the letter rectangles and the word rectangles
    // share one index per word. The prompt-word indexes are a separate subset that sentences use
    // to tell gaps from plain words.
    _joinedDisplayedString.clear();
    _joinedDisplayedWordIndexes.clear();
    _joinedPromptWordIndexes.clear();
    _displayedWords.clear();
    _characterRects.clear();
    _displayedWordRects.clear();
    if (!_wordMap) return;
    if (IsSentence()) {
        GetSentencePromptStringForLayout();
    } else {
        GetNonSentencePromptStringForLayout();
    }
}

void WordPrompterRenderer::GetNonSentencePromptStringForLayout() {
    std::string& text = _joinedDisplayedString;
    const auto words = _wordMap->GetSortedPromptWords();
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (i > 0) text += Profile().Prompter_PromptWordSpace;
        _displayedWords.push_back(word);
        // Taken after the spacing and before a possible key slot, so it points at the first
        // character to be measured for this word.
        _joinedDisplayedWordIndexes.push_back(Utf8::Utf16Length(text));
        if (_wordMap->IsHiddenWord(word)) {
            int letters = Utf8::Utf16Length(word);
            // A hidden word keeps its first letter and has the rest replaced one for one. A word
            // of five letters becomes one letter and four replacement characters, so its character
            // count stays the same.
            if (letters > 0) text += Utf8::Substring(word, 0, 1);
            if (letters > 1) text += std::string(static_cast<std::size_t>(letters - 1), CoinPromptWordReplacementChar);
        } else if (IsTravelKeyWord(word)) {
            // Reserves the key's slot in front of the letters. CalculateLayout measures one more
            // character for these words to match.
            text += CoinPromptWordReplacementChar;
            text += word;
        } else {
            text += word;
        }
    }
}

void WordPrompterRenderer::GetSentencePromptStringForLayout() {
    std::string sentence;
    for (char c : _wordMap->Sentence) {
        sentence += c;
        // Spaces are doubled to widen the gaps between words; both count as characters in the
        // recorded indexes.
        if (c == ' ') sentence += ' ';
    }
    std::string& text = _joinedDisplayedString;
    std::string plain;
    bool inPlain = false;
    std::size_t promptIndex = 0;
    // Closes the plain word being collected. Its start index was stored when it began, so adding
    // the word here keeps the two lists in step, provided nothing else is added in between.
    auto endPlain = [&] {
        if (!inPlain) return;
        _displayedWords.push_back(plain);
        plain.clear();
        inPlain = false;
    };
    std::size_t pos = 0;
    while (pos < sentence.size()) {
        std::size_t start = pos;
        char32_t c = Utf8::Next(sentence, pos);
        std::string_view ch(sentence.data() + start, pos - start);
        if (c == U' ') {
            endPlain();
            text += ch;
        } else if (c == static_cast<char32_t>(SentencePromptWordPlaceHolderChar)) {
            // A plain word directly before a gap is closed first, and text directly after a gap,
            // such as a full stop, becomes a plain word of its own.
            endPlain();
            // A gap without a prompt word of its own stays empty.
            if (promptIndex >= _wordMap->PromptWords.size()) continue;
            // Gaps take the prompt words in the order of the list.
            const std::string& word = _wordMap->PromptWords[promptIndex++];
            text += _sentencePromptWordPrefix;
            // Read after the tags have been added, so it points at the word's first letter. At
            // font size 40 the tags take 12 characters, and a gap at the very start of the
            // sentence gets index 12.
            int index = Utf8::Utf16Length(text);
            _joinedDisplayedWordIndexes.push_back(index);
            _joinedPromptWordIndexes.push_back(index);
            _displayedWords.push_back(word);
            // Measured in upper case, the way it will be displayed, while the word list keeps the
            // level's spelling.
            text += Utf8::ToUpper(word);
            text += SentencePromptWordSuffix;
        } else {
            if (!inPlain) {
                inPlain = true;
                _joinedDisplayedWordIndexes.push_back(Utf8::Utf16Length(text));
            }
            plain += ch;
            text += ch;
        }
    }
    // A sentence that ends in a plain word has no space left to close it.
    endPlain();
}

void WordPrompterRenderer::SetPlaceHolderTextProperty() {
    auto* text = PlaceHolderText.Get();
    if (!text) return;
    const auto& profile = Profile();
    if (IsSentence()) {
        // A sentence keeps a fixed size and may run past the placeholder's height, whereas other
        // prompts shrink until they fit.
        text->SetResizeTextForBestFit(false);
        text->SetFontSize(profile.Prompter_DefaultSentenceWordFontSize);
        text->SetResizeTextMaxSize(profile.Prompter_DefaultSentenceWordFontSize);
        text->SetLineSpacing(profile.Prompter_DefaultSentenceWordLineSpace);
        text->SetFont(SententceFont);
        text->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
    } else {
        text->SetResizeTextForBestFit(true);
        text->SetFontSize(profile.Prompter_DefaultPromptWordFontSize);
        text->SetResizeTextMaxSize(profile.Prompter_DefaultPromptWordFontSize);
        text->SetLineSpacing(profile.Prompter_DefaultPromptWordLineSpace);
        text->SetFont(NonSentenceFont);
        text->SetVerticalOverflow(engine::VerticalWrapMode::Truncate);
    }
    text->SetText(_joinedDisplayedString);
}

void WordPrompterRenderer::SetPlaceHolderTextDynamicProperty() {
    auto* text = PlaceHolderText.Get();
    // Sentences keep their own settings, and a size of zero or less leaves best fit on.
    if (!text || IsSentence() || !_promptAreaSet || _promptAreaSet->FontSize <= 0) return;
    text->SetResizeTextForBestFit(false);
    text->SetFontSize(_promptAreaSet->FontSize);
    // The words are put into rows afterwards, so lines beyond the placeholder's height must still
    // be generated and measured.
    text->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
}

// Layout pass.

void WordPrompterRenderer::SetupPrompterLayout() {
    // Withdrawn first, so the pass runs once per SetWordMap rather than on each render.
    WithdrawLayout();
    if (!_wordMap) return;
    int lines = CalculateLayout();
    // Needs the placeholder's text settings for its font size, and its result is used in the
    // sentence check right after it.
    CalculateReplacementCharTextLayout();
    if (IsSentence()) {
        auto words = CheckIfSentencePromptWordNeedToBeReplaced();
        if (!words.empty()) {
            // Changing the string makes the earlier rectangles and line count stale, so the text
            // is set again and measured a second time.
            ReplaceSentencePromptWordWithUnderline(words);
            if (auto* text = PlaceHolderText.Get()) {
                text->SetText(_joinedDisplayedString);
                text->CachedTextGenerator();
            }
            lines = CalculateLayout();
        }
    } else if (_promptAreaSet) {
        // The configured rows replace the line breaks that the text engine chose.
        lines = RecalculateNonSentenceLayout(*_promptAreaSet);
    }
    GenerateDisplayedWord();
    // Follows the creation of the elements, since the states are applied to the renderers in the
    // map.
    RefreshDisplayWordState();
    RefreshPrompterRootHeight(lines);
    // The placeholder serves for measuring only and would otherwise be drawn along with the
    // elements. It goes last because the font size above may still be read from it.
    if (auto* text = PlaceHolderText.Get()) text->GetGameObject()->SetActive(false);
}

int WordPrompterRenderer::CalculateLayout() {
    _characterRects.clear();
    _displayedWordRects.clear();
    auto* text = PlaceHolderText.Get();
    if (!text) return 0;
    const auto& gen = text->CachedTextGenerator();
    const float p = text->PixelsPerUnit();
    const auto& chars = gen.Characters();
    const auto& lines = gen.Lines();
    // Finds the last line that starts at or before the character, which relies on lines being in
    // ascending order. With starts at 0, 12 and 25, character 14 belongs to the line that starts
    // at 12.
    auto lineOf = [&](int charIndex) -> const engine::UILineInfo* {
        const engine::UILineInfo* found = nullptr;
        for (const auto& line : lines) {
            if (line.startCharIdx > charIndex) break;
            found = &line;
        }
        return found;
    };
    for (std::size_t i = 0; i < _displayedWords.size() && i < _joinedDisplayedWordIndexes.size(); ++i) {
        const std::string& word = _displayedWords[i];
        int count = Utf8::Utf16Length(word);
        // In a sentence only the prompt words carry a key slot; there are none.
        if (!IsSentence() && IsTravelKeyWord(word)) ++count;
        std::vector<Rect> rects;
        const int start = _joinedDisplayedWordIndexes[i];
        // The generator may hold fewer characters than the string, for example when text is
        // truncated, so a word can end up with fewer rectangles than letters or with none.
        for (int c = start; c < start + count && c < static_cast<int>(chars.size()); ++c) {
            const auto* line = lineOf(c);
            const auto& ch = chars[static_cast<std::size_t>(c)];
            // Generator values are in pixels, and dividing by pixels per unit brings them into
            // layout units.
            rects.push_back({ch.cursorPos.x / p, ch.cursorPos.y / p, ch.charWidth / p, line ? line->height / p : 0.0f});
        }
        Rect wordRect;
        if (!rects.empty()) {
            float width = 0;
            for (const auto& r : rects) width += r.width;
            // Position and height come from the first character and the width is the sum. Letters
            // of 20, 25 and 15 give a word 60 wide.
            wordRect = {rects[0].x, rects[0].y, width, rects[0].height};
        }
        // Added even when empty, so later words keep the same index in all the lists.
        _characterRects.push_back(std::move(rects));
        _displayedWordRects.push_back(wordRect);
    }
    return gen.LineCount();
}

void WordPrompterRenderer::CalculateReplacementCharTextLayout() {
    // If the measuring below is not possible, the width stays 0, and no gap then counts as too
    // narrow.
    _replacementPromptCharRect = {};
    auto* tmpl = PromptWordTemplate.Get();
    if (!tmpl) return;
    auto* textTransform = tmpl->GetTransform()->Find("Text");
    auto* text = textTransform ? textTransform->GetGameObject()->GetComponent<engine::Text>() : nullptr;
    if (!text) return;
    // The template is switched on for the measurement and put back afterwards. Its text, size and
    // font stay changed, but the elements made from it get their own values from the pool.
    const bool wasActive = tmpl->ActiveSelf();
    tmpl->SetActive(true);
    text->SetText(std::string(1, IsSentence() ? SentenceUnderlineReplacementChar : CoinPromptWordReplacementChar));
    text->SetFontSize(GetPromptWordFontSize());
    text->SetFont(GetPromptWordFont());
    const auto& gen = text->CachedTextGenerator();
    const float p = text->PixelsPerUnit();
    if (gen.VertexCount() >= 4 && gen.CharacterCount() >= 1) {
        const auto& v = gen.Verts();
        const Vector2 c = gen.Characters()[0].cursorPos;
        const float x0 = v[0].position.x, x1 = v[1].position.x;
        const float y1 = v[1].position.y, y2 = v[2].position.y;
        // Takes the left, right, top and bottom edges from three corners of the glyph. With the
        // cursor at (0, 0), edges at 2, 22, -10 and -40 and one pixel per unit, the result is x 2,
        // y -40, width 20, height 30. Here y is the lower edge, so the centre lies half a height
        // above it.
        _replacementPromptCharRect = {(x0 - c.x) / p, (y2 - c.y) / p, (x1 - x0) / p, (y1 - y2) / p};
    }
    tmpl->SetActive(wasActive);
}

std::vector<int> WordPrompterRenderer::CheckIfSentencePromptWordNeedToBeReplaced() const {
    std::vector<int> result;
    for (std::size_t i = 0; i < _displayedWords.size() && i < _displayedWordRects.size(); ++i) {
        const int start = _joinedDisplayedWordIndexes[i];
        // Plain words are shown as written and need no room for underlines.
        if (std::find(_joinedPromptWordIndexes.begin(), _joinedPromptWordIndexes.end(), start) == _joinedPromptWordIndexes.end()) {
            continue;
        }
        const int letters = Utf8::Utf16Length(_displayedWords[i]);
        // A gap shows one underline per letter, which can be wider than the word. With underlines
        // 20 wide, a word of four letters that measures 70 is short of the 80 needed and is
        // replaced.
        if (_displayedWordRects[i].width < _replacementPromptCharRect.width * static_cast<float>(letters)) {
            result.push_back(static_cast<int>(i));
        }
    }
    return result;
}

void WordPrompterRenderer::ReplaceSentencePromptWordWithUnderline(const std::vector<int>& words) {
    for (int i : words) {
        const std::string& word = _displayedWords[static_cast<std::size_t>(i)];
        const std::string upper = Utf8::ToUpper(word);
        const int letters = Utf8::Utf16Length(word);
        // The offsets are worked out anew for each word, because an earlier replacement can change
        // the number of bytes in front of it while the UTF-16 count stays the same.
        const std::size_t from = ByteOffset(_joinedDisplayedString, _joinedDisplayedWordIndexes[static_cast<std::size_t>(i)]);
        // Limits the match to the word's own place plus one unit, so the same letters later in the
        // sentence are left alone. A start of 12 and three letters allow a match up to index 16.
        const std::size_t to = ByteOffset(_joinedDisplayedString, _joinedDisplayedWordIndexes[static_cast<std::size_t>(i)] + letters + 1);
        const std::size_t at = _joinedDisplayedString.find(upper, from);
        // The run keeps the word's length, so every recorded index stays valid.
        if (at == std::string::npos || at + upper.size() > to) continue;
        _joinedDisplayedString.replace(at, upper.size(), std::string(static_cast<std::size_t>(letters), SentenceUnderlineReplacementChar));
    }
}

int WordPrompterRenderer::RecalculateNonSentenceLayout(const PromptAreaSetRow& config) {
    // Another name for the list that is rewritten below. Widths and heights are copied unchanged,
    // so reading them while rows are being placed is sound, and the gap and line height are taken
    // before any position moves.
    const auto& rects = _displayedWordRects;
    auto* text = PlaceHolderText.Get();
    auto* panel = PromptPanelTrans.Get();
    if (rects.empty() || !text || !panel) return 3;
    // The gap is measured between the first two words; a single word has none.
    const float gap = rects.size() >= 2 ? rects[1].x - rects[0].x - rects[0].width : 0.0f;
    const float lineH = rects[0].height * text->LineSpacing();
    const Rect panelRect = panel->GetRect();
    const float W = panelRect.width, H = panelRect.height;
    const int counts[3] = {config.Row0, config.Row1, config.Row2};
    std::size_t next = 0;
    for (int r = 0; r < 3; ++r) {
        const std::size_t begin = next;
        // A negative count takes no words, and a count that is too high takes what is left. With
        // five words and rows of 2, 2 and 0, the fifth keeps its measured place.
        const std::size_t end = std::min(rects.size(), begin + static_cast<std::size_t>(std::max(0, counts[r])));
        next = end;
        float rowWidth = 0;
        for (std::size_t i = begin; i < end; ++i) rowWidth += rects[i].width + (i > begin ? gap : 0.0f);
        // Centres a block of three lines vertically, even when a row is empty. With a height of
        // 200 and lines of 50, the rows start at -25, -75 and -125.
        const float y = -lineH * static_cast<float>(r) - (H - lineH * 3) * 0.5f;
        // Centres the row: a panel 600 wide and a row 400 wide start at 100.
        float x = (W - rowWidth) * 0.5f;
        for (std::size_t i = begin; i < end; ++i) {
            auto& letters = _characterRects[i];
            const float firstX = letters.empty() ? 0.0f : letters[0].x;
            // Letters keep their distance from the word's first letter and take the row's y, so
            // letters and word rectangle move together.
            for (auto& letter : letters) letter = {x + (letter.x - firstX), y, letter.width, letter.height};
            _displayedWordRects[i] = {x, y, rects[i].width, rects[i].height};
            x += rects[i].width + gap;
        }
    }
    return 3;
}

void WordPrompterRenderer::GenerateDisplayedWord() {
    const int f = GetPromptWordFontSize();
    const bool sentence = IsSentence();
    const engine::Color effectColor = _handler ? _handler->GetFoundEffectColor() : engine::Color::White();
    for (std::size_t i = 0; i < _displayedWords.size() && i < _displayedWordRects.size(); ++i) {
        const std::string& word = _displayedWords[i];
        const Rect r = _displayedWordRects[i];
        // A word whose start index is not among the prompt-word indexes is ordinary sentence text.
        // Comparing indexes rather than spelling keeps a plain word that equals a prompt word
        // apart from it.
        const bool plain = sentence && std::find(_joinedPromptWordIndexes.begin(), _joinedPromptWordIndexes.end(),
                                                 _joinedDisplayedWordIndexes[i]) == _joinedPromptWordIndexes.end();
        if (plain) {
            // This pool is given the element's centre, while the renderer pool below takes the top
            // left corner and works out the centre itself.
            auto* element = _sentencePlainTextPool ? _sentencePlainTextPool->Get({r.width, r.height}, {r.x + r.width * 0.5f, r.y - r.height * 0.5f}, PromptPanelTrans.Get()) : nullptr;
            if (!element) continue;
            if (auto* t = element->GetGameObject()->GetComponentInChildren<engine::Text>(true)) {
                t->SetText(word);
                t->SetFontSize(f);
                t->SetFont(SententceFont);
            }
            // Remembered so that Clear can return it to its pool.
            _sentencePlainText.push_back(element);
            continue;
        }
        if (_promptWordRenderers.count(word)) {
            // Two equal prompt words are a fault of the level data; the first keeps its element.
            engine::Debug::LogError("WordPrompterRenderer: the prompt word " + word + " is displayed twice");
            continue;
        }
        // Hidden words are tested before key words, in the same order as when the joined string
        // was built, so the element matches the characters that were measured.
        auto type = sentence                       ? PromptWordRenderer::PromptType::Sentence
                    : _wordMap->IsHiddenWord(word) ? PromptWordRenderer::PromptType::Coin
                    : IsTravelKeyWord(word)        ? PromptWordRenderer::PromptType::TravelKey
                                                   : PromptWordRenderer::PromptType::Normal;
        auto* renderer = _promptWordRendererPool->Get(type, Utf8::ToUpper(word), f, {r.width, r.height}, {r.x, r.y}, effectColor);
        // Stored under the level's spelling, since the state methods look the word up that way.
        _promptWordRenderers[word] = renderer;
    }
}

void WordPrompterRenderer::RefreshDisplayWordState() {
    for (auto& [word, renderer] : _promptWordRenderers) {
        // Found wins over hinted when a word is in both lists.
        if (Contains(_foundPromptWords, word)) {
            renderer->SetFoundState(false);
            continue;
        }
        auto it = std::find(_hintPromptWords.begin(), _hintPromptWords.end(), word);
        if (it != _hintPromptWords.end()) {
            const auto& c = _hintPromptWordColors[static_cast<std::size_t>(it - _hintPromptWords.begin())];
            // Channels from 0 to 255 become 0 to 1, so 51 becomes 0.2. States restored here appear
            // without their animation.
            renderer->SetHintState({c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}, false);
        } else {
            renderer->SetNormalState();
        }
    }
}

void WordPrompterRenderer::RefreshPrompterRootHeight(int lineCount) {
    auto* root = PrompterRootTrans.Get();
    if (!root) return;
    const auto& profile = Profile();
    float height = profile.Prompter_DefaultPrompterHeight;
    if (IsSentence()) {
        // The line count matters for sentences only; counts other than 2 and 3 take the four-line
        // height.
        height = lineCount == 2   ? profile.Prompter_PrompterHeightForTwoLinesSentence
                 : lineCount == 3 ? profile.Prompter_PrompterHeightForThreeLinesSentence
                                  : profile.Prompter_PrompterHeightForFourLinesSentence;
    }
    root->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
}

// Element pools.

const std::vector<Rect>* WordPrompterRenderer::GetCharacterRects(const std::string& word) const {
    // The pointer refers to this object's own list and is valid until the words are next measured
    // or cleared, so callers should not store it.
    auto it = std::find(_displayedWords.begin(), _displayedWords.end(), word);
    if (it == _displayedWords.end()) return nullptr;
    auto index = static_cast<std::size_t>(it - _displayedWords.begin());
    return index < _characterRects.size() ? &_characterRects[index] : nullptr;
}

engine::RectTransform* WordPrompterRenderer::GetCoinEffect(Vector2 size, Vector2 position, engine::Transform* parent) {
    return _promptWordCoinPool ? _promptWordCoinPool->Get(size, position, parent) : nullptr;
}

void WordPrompterRenderer::ReleaseCoinEffect(engine::RectTransform* coin) {
    if (_promptWordCoinPool) _promptWordCoinPool->Release(coin);
}

void WordPrompterRenderer::ReleaseCoinEffects(const std::vector<engine::RectTransform*>& coins) {
    if (_promptWordCoinPool) _promptWordCoinPool->Release(coins);
}

engine::RectTransform* WordPrompterRenderer::GetTravelKeyEffect(Vector2 size, Vector2 position, engine::Transform* parent) {
    return _promptWordTravelKeyPool ? _promptWordTravelKeyPool->Get(size, position, parent) : nullptr;
}

Vector2 WordPrompterRenderer::GetTravelKeySpriteSize() const {
    auto* rt = TravelKeyTemplateRt.Get();
    auto* image = rt ? rt->GetGameObject()->GetComponent<engine::Image>() : nullptr;
    // The key renderer takes only the proportions from this size, so the unit does not matter to
    // it.
    if (image && image->GetSprite()) return {image->GetSprite()->rect.width, image->GetSprite()->rect.height};
    // A placeholder without a picture keeps its own proportions.
    if (!rt) return {1, 1};
    const Rect r = rt->GetRect();
    return {r.width, r.height};
}

void WordPrompterRenderer::ReleaseTravelKeyEffect(engine::RectTransform* key) {
    if (_promptWordTravelKeyPool) _promptWordTravelKeyPool->Release(key);
}

void WordPrompterRenderer::ReleaseTravelKeyEffects(const std::vector<engine::RectTransform*>& keys) {
    if (_promptWordTravelKeyPool) _promptWordTravelKeyPool->Release(keys);
}

double WordPrompterRenderer::Now() { return engine::Time::ScaledTime(); }

// Template reading: references by path, fonts by their registered names.
void WordPrompterRenderer::RegisterComponent() {
    auto& registry = engine::ComponentRegistry::Instance();
    // Makes repeated calls harmless, as the component is registered once.
    if (registry.NameOf<WordPrompterRenderer>() != nullptr) return;
    registry.Register<WordPrompterRenderer>("WordPrompterRenderer", [](WordPrompterRenderer& c, engine::TemplateProps& p) {
        // The names must match the property names in the template exactly.
        p.Reference("PromptWordTemplate", c.PromptWordTemplate);
        p.Reference("CoinPromptWordTemplate", c.CoinPromptWordTemplate);
        p.Reference("SentencePlainTextTemplate", c.SentencePlainTextTemplate);
        p.Reference("TravelKeyTemplateRt", c.TravelKeyTemplateRt);
        p.Reference("PrompterRootTrans", c.PrompterRootTrans);
        p.Reference("PromptPanelTrans", c.PromptPanelTrans);
        p.Reference("PromptContentTrans", c.PromptContentTrans);
        p.Reference("PlaceHolderText", c.PlaceHolderText);
        p.Reference("TitleText", c.TitleText);
        p.Reference("TitleFlagImage", c.TitleFlagImage);
        p.Reference("TitleFlagImageB", c.TitleFlagImageB);
        p.Reference("TwisterButtonObj", c.TwisterButtonObj);
        p.Reference("Ani", c.Ani);
        p.Reference("GuidePos", c.GuidePos);
        std::string font;
        // A template without the property leaves the font as it was. The component keeps a pointer
        // to the registry's font, not a copy.
        if (p.Read("SententceFont", font)) c.SententceFont = &engine::FontRegistry::Instance().Get(font);
        if (p.Read("NonSentenceFont", font)) c.NonSentenceFont = &engine::FontRegistry::Instance().Get(font);
    });
}
