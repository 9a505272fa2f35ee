/*
 * Runs one letter cell of the board: a coloured hotspot, a letter with its animation clips, and
 * effects borrowed from the handler. Create builds the objects once and leaves them hidden; Setup
 * then places the cell and clears its state, and Release hides it until the next Setup. In
 * between, the selected, hinted, faned and enlarged flags decide which colours and clips apply,
 * and RestoreColor rebuilds the resting look from them. Borrowed effects stay recorded in the cell
 * until they are replaced or ReleaseEffects hands them back.
 */
#include "game/puzzle/board/WordGridRenderer.h"

#include "engine/anim/Animation.h"
#include "engine/core/Contrast.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/puzzle/board/WordBoardLayoutMetricsData.h"
#include "game/puzzle/board/WordBoardParts.h"

namespace {

engine::RectTransform* Centered(engine::GameObject* go, engine::Vector2 size) {
    auto* rt = go->GetRectTransform();
    rt->SetAnchorMin({0.5f, 0.5f});
    rt->SetAnchorMax({0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetAnchoredPosition({0, 0});
    rt->SetSizeDelta(size);
    return rt;
}

}  // namespace

WordGridRenderer* WordGridRenderer::Create(engine::RectTransform* parent, IGridRendererHandler* handler) {
    auto* root = engine::GameObject::CreateUI("WordGrid", parent);
    root->SetActive(false);
    auto* cell = root->AddComponent<WordGridRenderer>();
    cell->_handler = handler;

    auto* hotpot = engine::GameObject::CreateUI("HotPot", root->GetTransform());
    cell->_hotpotRect = Centered(hotpot, {100, 100});
    cell->_hotpot = hotpot->AddComponent<engine::Image>();
    cell->_hotpot->SetSprite(WordBoardParts::DiscSprite());
    cell->_hotpot->SetColor(DefaultHotpotColor);
    // The board reads the pointer itself, and TutorialConsumes asks whether it is over UI. A cell
    // that took raycasts could count as UI and keep a swipe from starting.
    cell->_hotpot->SetRaycastTarget(false);
    cell->_hotpotAnimation = WordBoardParts::AddAnimation(hotpot, {"wordboard_hint_bg"});

    auto* text = engine::GameObject::CreateUI("Text", root->GetTransform());
    cell->_textTransform = Centered(text, {100, 100});
    cell->_text = text->AddComponent<engine::Text>();
    cell->_text->SetAlignment(engine::TextAnchor::MiddleCenter);
    cell->_text->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    cell->_text->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
    cell->_text->SetFontStyle(engine::FontStyle::Bold);
    cell->_text->SetSupportRichText(false);
    cell->_text->SetColor(NormalColor);
    cell->_text->SetRaycastTarget(false);
    // PlayLetter is called with names from this list, so a new letter clip has to be added here
    // too.
    cell->_letterAnimation =
        WordBoardParts::AddAnimation(text, {"wordboard_enlargement", "wordboard_lessen", "wordboard_textfinish",
                                            "wordboard_appear", "wordboard_fan", "wordboard_win"});
    return cell;
}

engine::RectTransform* WordGridRenderer::Root() const { return GetRectTransform(); }

void WordGridRenderer::Setup(engine::RectTransform* parentPanel, int x, int y, int index, const std::string& letter,
                             const WordBoardLayoutMetricsData& metrics) {
    _parentPanel = parentPanel;
    auto* root = Root();
    if (root->Parent() != parentPanel) root->SetParent(parentPanel, false);
    const float g = metrics.GridSize;
    _gridSize = g;
    // Cells hang from the panel's top-left corner, row 0 at the top.
    root->SetAnchorMin({0, 1});
    root->SetAnchorMax({0, 1});
    root->SetPivot({0.5f, 0.5f});
    root->SetSizeDelta({g, g});
    // The same centre as the board's CellCenter with y negated: at g = 100, cell (2, 1) sits at
    // (250, -150). Lines and cells only match while both formulas agree.
    root->SetAnchoredPosition({g * (x + 0.5f), -g * (y + 0.5f)});
    root->SetLocalScale({1, 1, 1});
    root->SetLocalEulerAngles({0, 0, 0});
    _hotpotRect->SetSizeDelta({metrics.HotpotSize, metrics.HotpotSize});
    _hotpotRect->SetLocalScale({1, 1, 1});
    _textTransform->SetSizeDelta({g, g});
    // Clips and board turns may have left the letter scaled or rotated, and Release does not undo
    // that.
    _textTransform->SetLocalScale({1, 1, 1});
    _textTransform->SetLocalEulerAngles({0, 0, 0});
    _text->SetFontSize(metrics.FontSize);
    _text->SetText(letter);
    _letter = letter;
    _index = index;
    // Only the flags are cleared here. Borrowed effects are not returned by Setup, so Release has
    // to come before a cell is used again.
    _isSelected = _isHinted = _isZoomIn = _isFaned = false;
    _hotpotColor = DefaultHotpotColor;
    _hotpot->SetColor(DefaultHotpotColor);
    _text->SetColor(NormalColor);
    SetVisible(true);
}

void WordGridRenderer::SetVisible(bool visible) {
    _isVisible = visible;
    GetGameObject()->SetActive(visible);
}

void WordGridRenderer::PlayLetter(const char* clip) {
    // Activity is checked through the whole hierarchy, so a hidden parent also leads to the end
    // pose instead of a running clip.
    if (_letterAnimation->GetGameObject()->ActiveInHierarchy()) {
        _letterAnimation->Play(clip);
    } else {
        // A hidden cell still ends in the clip's pose.
        _letterAnimation->Rewind(clip);
        _letterAnimation->SetTime(_letterAnimation->ClipLength(clip));
        _letterAnimation->Sample();
    }
}

void WordGridRenderer::Select(bool anim) {
    _isSelected = true;
    // A hinted cell shows the plain hotspot while selected.
    if (_isHinted) _hotpot->SetColor(DefaultHotpotColor);
    // UpdateLine passes false, because the letter should grow only when the line reaches the
    // cell's centre; BeginLine passes true.
    if (anim) ZoomIn();
}

void WordGridRenderer::Unselect(bool anim) {
    _isSelected = false;
    if (_isHinted) _hotpot->SetColor(_hotpotColor);
    if (anim) {
        ZoomOut();
    } else {
        ResetZoom();
    }
}

void WordGridRenderer::ZoomIn() {
    // UpdateLine calls this on each update while the line rests on the cell; without the check the
    // clip would restart every time.
    if (_isZoomIn) return;
    _isZoomIn = true;
    PlayLetter("wordboard_enlargement");
}

void WordGridRenderer::ZoomOut() {
    if (!_isZoomIn) return;
    _isZoomIn = false;
    PlayLetter("wordboard_lessen");
}

void WordGridRenderer::ResetZoom() {
    _isZoomIn = false;
    // The clip is stopped before the scale is set, or it could write its own scale over it. This
    // ends whichever letter clip is running, not just the zoom.
    _letterAnimation->Stop();
    _textTransform->SetLocalScale({1, 1, 1});
}

void WordGridRenderer::ShowCoveredColor() {
    _text->SetColor(SelectedColor);
    // _hotpotColor keeps the hint colour, so RestoreColor can bring it back when the line moves
    // off.
    _hotpot->SetColor(DefaultHotpotColor);
}

void WordGridRenderer::RestoreColor() {
    // A hint outranks the fan: a cell that is both shows its hint colours, and the faned letter
    // colour appears only once the hint is gone.
    if (_isHinted) {
        _text->SetColor(HintedTextColor());
        _hotpot->SetColor(_hotpotColor);
    } else {
        _text->SetColor(_isFaned ? FanedCharColor : NormalColor);
        _hotpot->SetColor(DefaultHotpotColor);
    }
}

void WordGridRenderer::SetFound(bool anim) {
    _isSelected = false;
    // The hint has to be cleared before RestoreColor, which would otherwise paint the hint colours
    // again. _isFaned stays set, so a faned letter keeps its faned colour after being found.
    _isHinted = false;
    _hotpotColor = DefaultHotpotColor;
    ReleaseEffects();
    RestoreColor();
    if (anim) {
        // With the flag down, a later ZoomOut does nothing and cannot cut off the finishing clip.
        _isZoomIn = false;
        PlayLetter("wordboard_textfinish");
    } else {
        ResetZoom();
    }
}

engine::Color WordGridRenderer::HintedTextColor() const {
    // The line colours are light: white letters on them would not read.
    return engine::ReadableTextOn(_hotpotColor, SelectedColor, NormalColor);
}

void WordGridRenderer::SetHinted(engine::Color color, bool anim, bool dian) {
    _isHinted = true;
    // Alpha is forced to 1, so the hotspot is opaque whatever alpha the caller passes.
    _hotpotColor = engine::Color(color.r, color.g, color.b, 1);
    _hotpot->SetColor(_hotpotColor);
    _text->SetColor(HintedTextColor());
    // Without animation the cell only changes colour and borrows no effect.
    if (!anim) return;
    PlayLetter("wordboard_appear");
    if (_hotpotAnimation->GetGameObject()->ActiveInHierarchy()) _hotpotAnimation->Play("wordboard_hint_bg");
    auto* effect = dian ? _handler->GetDianEffect() : _handler->GetHintEffect();
    if (!effect) return;
    auto* rt = effect->GetRectTransform();
    rt->SetParent(Root(), false);
    rt->SetAnchorMin({0.5f, 0.5f});
    rt->SetAnchorMax({0.5f, 0.5f});
    rt->SetAnchoredPosition({0, 0});
    // Fits the effect to the cell: a cell half of HintEffectDefaultSize wide gives a scale of 0.5.
    const float scale = _gridSize / HintEffectDefaultSize;
    rt->SetLocalScale({scale, scale, 1});
    if (auto* image = effect->GetComponentInChildren<engine::Image>(true)) {
        // Takes the hint's colour but keeps the image's own alpha.
        image->SetColor(engine::Color(color.r, color.g, color.b, image->GetColor().a));
    }
    effect->SetActive(true);
    if (auto* animation = effect->GetComponentInChildren<engine::Animation>(true)) animation->Play();
    // Dian effects add up until ReleaseEffects, while only one hint effect is held: the old one
    // goes back to the handler before its pointer is overwritten.
    if (dian) {
        _dianEffects.push_back(effect);
    } else {
        if (_hintEffect) _handler->ReleaseHintEffect(_hintEffect);
        _hintEffect = effect;
    }
}

void WordGridRenderer::SetFaned(bool anim) {
    // Read before the letter is recoloured, so the copy that blows away carries the colour the
    // letter had until now.
    const engine::Color letterColor = _text->GetColor();
    _isFaned = true;
    // A hinted letter keeps its hint colour for now, and the flag set above takes effect in a
    // later RestoreColor.
    if (!_isHinted) _text->SetColor(FanedCharColor);
    if (!anim) return;
    PlayLetter("wordboard_fan");
    auto* effect = _handler->GetFanEffect();
    if (!effect) return;
    // The fan effect is a copy of the letter that blows away.
    auto* rt = effect->GetRectTransform();
    rt->SetParent(Root(), false);
    rt->SetAnchorMin({0.5f, 0.5f});
    rt->SetAnchorMax({0.5f, 0.5f});
    rt->SetAnchoredPosition({0, 0});
    rt->SetSizeDelta({_gridSize, _gridSize});
    rt->SetLocalScale({1, 1, 1});
    if (auto* text = effect->GetComponentInChildren<engine::Text>(true)) {
        text->SetText(_letter);
        text->SetFontSize(_text->FontSize());
        text->SetColor(letterColor);
    }
    effect->SetActive(true);
    if (auto* animation = effect->GetComponentInChildren<engine::Animation>(true)) animation->Play();
    _fanEffects.push_back(effect);
}

// Returns the clip's length so the caller can time what follows; a hidden cell reports the same
// length although it jumps to the end pose.
float WordGridRenderer::PlayWin() {
    PlayLetter("wordboard_win");
    return _letterAnimation->ClipLength("wordboard_win");
}

void WordGridRenderer::SetLetterRotation(float degrees) { _textTransform->SetLocalEulerAngles({0, 0, degrees}); }

// Pointers and lists are emptied after the hand-back, so calling this from SetFound and again from
// Release returns each effect once.
void WordGridRenderer::ReleaseEffects() {
    if (_hintEffect) _handler->ReleaseHintEffect(_hintEffect);
    _hintEffect = nullptr;
    for (auto* e : _dianEffects) _handler->ReleaseDianEffect(e);
    _dianEffects.clear();
    for (auto* e : _fanEffects) _handler->ReleaseFanEffect(e);
    _fanEffects.clear();
}

void WordGridRenderer::Release() {
    ReleaseEffects();
    // Stopping leaves the letter in whatever pose the clip had reached; the next Setup resets its
    // scale, rotation and colour.
    _letterAnimation->Stop();
    _hotpotAnimation->Stop();
    _isSelected = _isHinted = _isZoomIn = _isFaned = false;
    _hotpotColor = DefaultHotpotColor;
    SetVisible(false);
}
