/*
 * Shows a sentence gap as underscores, as a first letter with underscores, or as the full word, by
 * rewriting the text on each state change. The base class keeps the state and the word, and the
 * word itself is never altered here, so the states can follow each other in any order. Gap lengths
 * are counted in UTF-16 units.
 */
#include "game/puzzle/prompter/SentencePromptWordRenderer.h"

#include "engine/core/Utf8.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void SentencePromptWordRenderer::SetPromptWordFont() {
    if (auto* t = _text.Get()) {
        t->SetFont(_handler ? _handler->GetSentenceFont() : nullptr);
        t->SetFontStyle(engine::FontStyle::Bold);
    }
    SetTextColor(NormalColor);
}

void SentencePromptWordRenderer::SetPromptWordSize(int fontSize) {
    // The cast drops any fraction, so a scale other than 1 rounds the font size down.
    PromptWordRenderer::SetPromptWordSize(static_cast<int>(fontSize * SentencePromptWordFontSizeScale));
}

void SentencePromptWordRenderer::SetBackgroundSize(engine::Vector2 size) {
    // The background takes the element's size as it is, without the base version's scaling and
    // padding.
    if (auto* bg = _bg.Get()) bg->GetRectTransform()->SetSizeDelta(size);
}

void SentencePromptWordRenderer::SetNormalStateInternal() {
    StopAnimation();
    SetTextColor(NormalColor);
    SetBackgroundVisible(false);
    int letters = engine::Utf8::Utf16Length(_word);
    // One underscore per unit: a word of three letters gives three underscores, and an empty word
    // gives an empty text.
    if (auto* t = _text.Get()) t->SetText(std::string(static_cast<std::size_t>(letters), '_'));
}

// The sentence keeps its black letters; the gap's background takes the
// hint colour.
void SentencePromptWordRenderer::SetHintStateInternal(engine::Color bgColor, bool anim) {
    SetTextColor(NormalColor);
    SetBackgroundVisible(true);
    SetBackgroundColor(bgColor);
    int letters = engine::Utf8::Utf16Length(_word);
    if (auto* t = _text.Get()) {
        std::string shown = letters > 0 ? engine::Utf8::Substring(_word, 0, 1) : std::string();
        // A word of five letters shows its first letter and four underscores; a word of one letter
        // is shown whole.
        if (letters > 1) shown += std::string(static_cast<std::size_t>(letters - 1), '_');
        t->SetText(shown);
    }
    if (anim) PlayAnimation(HintSentenceAnimation);
}

void SentencePromptWordRenderer::SetFoundStateInternal(bool anim) {
    SetTextColor(NormalColor);
    // Puts back the word that the normal or hint state had masked. The background is not touched,
    // so a hint colour stays behind the word.
    if (auto* t = _text.Get()) t->SetText(_word);
    if (anim) PlayAnimation(FeedbackSentenceAnimation);
}

void SentencePromptWordRenderer::PlayPreAnimation() { PlayAnimation(LineationAnimation); }
