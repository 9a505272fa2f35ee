/*
 * Draws the letter board and keeps its cells, word lines, hints and effects in step with the
 * current word map. SetWordMap clears the old level, computes the layout and fills the grid with
 * pooled cells; the search result methods then turn lines into found lines or give them back.
 * Cells, lines and effects come from pools built once and return there on release, so their state
 * has to be reset by hand. Positions and sizes derive from one set of layout metrics. At level end
 * PrePlayLevelCompleteAnimation must run before the closing animations, because it hangs the found
 * letters on their lines.
 */
#include "game/puzzle/board/WordBoardRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Utf8.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "game/data/config/EffectManager.h"
#include "game/puzzle/board/WordBoardCelebrationBannerRenderer.h"
#include "game/puzzle/board/WordBoardParts.h"
#include "game/puzzle/board/WordHintRenderer.h"
#include "game/puzzle/board/WordLineRenderer.h"

namespace {

constexpr float kBubbleGap = 24;
const engine::Color kBoardColor{0.96f, 0.93f, 0.86f, 1};

// Level data stores channels as 0 to 255 and the engine wants 0 to 1, so 51 becomes 0.2.
engine::Color ToColor(const Gridquest::LevelDataStructure::LineColor& c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

// Anchors on the parent's corners with a zero size delta make the rectangle follow the parent's
// size.
void Stretch(engine::RectTransform* rt) {
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetAnchoredPosition({0, 0});
    rt->SetSizeDelta({0, 0});
}

// A pooled reference may outlive its object, for instance when the scene has already destroyed it,
// so only a live one is destroyed.
template <class T>
void DestroyPooled(engine::Ref<T>& item) {
    if (auto* live = item.Get()) engine::Object::Destroy(live->GetGameObject());
}

void DestroyPooledObject(engine::Ref<engine::GameObject>& item) {
    if (auto* live = item.Get()) engine::Object::Destroy(live);
}

}  // namespace

WordBoardRenderer::WordBoardRenderer() = default;
WordBoardRenderer::~WordBoardRenderer() = default;

void WordBoardRenderer::Initialize(IWordBoardRendererHandler* handler) {
    _handler = handler;
    // The panel doubles as the sign that the objects exist, so initializing again reuses the same
    // panels and pools.
    if (!_gridPanel) BuildObjects();
    _initialized = true;
    _foundLines.clear();
    _gridRenderers.clear();
    _linedGridRenderers.clear();
    Reset();
}

void WordBoardRenderer::BuildObjects() {
    auto* self = GetGameObject();
    if (!self->GetComponent<engine::Image>()) {
        auto* background = self->AddComponent<engine::Image>();
        background->SetSprite(WordBoardParts::CapsuleSprite(40));
        background->SetType(engine::Image::Type::Sliced);
        background->SetColor(kBoardColor);
        background->SetRaycastTarget(false);
    }
    auto* grid = engine::GameObject::CreateUI("GridPanel", GetTransform());
    _gridPanel = grid->GetRectTransform();
    Stretch(_gridPanel);
    // The line panel is a child of the grid panel, so lines turn with the board. It has its own
    // group so that it can fade as a whole, and the group lets touches through to what lies
    // behind.
    auto* lines = engine::GameObject::CreateUI("LinePanel", _gridPanel);
    _linePanel = lines->GetRectTransform();
    Stretch(_linePanel);
    _linePanelGroup = lines->AddComponent<engine::CanvasGroup>();
    _linePanelGroup->SetBlocksRaycasts(false);

    // The hint bubble and the banner hang on the board itself, not on the grid panel, so they stay
    // upright and at full size while the panel turns and shrinks.
    _wordHintRenderer = WordHintRenderer::Create(GetRectTransform(), kBubbleGap);
    _celebrationBanner = WordBoardCelebrationBannerRenderer::Create(GetRectTransform());

    auto* wind = engine::GameObject::CreateUI("FanWind", GetTransform());
    Stretch(wind->GetRectTransform());
    auto* windImage = wind->AddComponent<engine::Image>();
    // Starts fully transparent; the wind clip raises the alpha to 0.35 and brings it back to 0.
    windImage->SetColor(engine::Color(1, 1, 1, 0));
    windImage->SetRaycastTarget(false);
    WordBoardParts::AddAnimation(wind, {"wordboard_wind"});
    wind->SetActive(false);
    _windEffect = wind;

    auto* panel = _gridPanel;
    // Pools as the board's: default capacity 10, at most 10000 kept.
    _gridPool = std::make_unique<engine::ObjectPool<engine::Ref<WordGridRenderer>>>(
        [this, panel] { return engine::Ref<WordGridRenderer>(WordGridRenderer::Create(panel, this)); }, nullptr, nullptr,
        DestroyPooled<WordGridRenderer>, true, 10, 10000);
    _linePool = std::make_unique<engine::ObjectPool<engine::Ref<WordLineRenderer>>>(
        [this] { return engine::Ref<WordLineRenderer>(WordLineRenderer::Create(_linePanel)); }, nullptr, nullptr,
        DestroyPooled<WordLineRenderer>, true, 10, 10000);
    _hintEffectPool = std::make_unique<engine::ObjectPool<engine::Ref<engine::GameObject>>>(
        [this] { return engine::Ref<engine::GameObject>(MakeEffect("HintEffect")); }, nullptr, nullptr, DestroyPooledObject,
        true, 10, 10000);
    _dianEffectPool = std::make_unique<engine::ObjectPool<engine::Ref<engine::GameObject>>>(
        [this] { return engine::Ref<engine::GameObject>(MakeEffect("DianEffect")); }, nullptr, nullptr, DestroyPooledObject,
        true, 10, 10000);
    _fanEffectPool = std::make_unique<engine::ObjectPool<engine::Ref<engine::GameObject>>>(
        [this] { return engine::Ref<engine::GameObject>(MakeEffect("FanEffect")); }, nullptr, nullptr, DestroyPooledObject,
        true, 10, 10000);
}

engine::GameObject* WordBoardRenderer::MakeEffect(const char* name) {
    auto* effect = engine::GameObject::CreateUI(name, _gridPanel);
    effect->GetRectTransform()->SetSizeDelta({WordGridRenderer::HintEffectDefaultSize, WordGridRenderer::HintEffectDefaultSize});
    // The root takes the cell's placement and scale; the picture below it
    // plays the effect's own animation.
    auto* visual = engine::GameObject::CreateUI("Visual", effect->GetTransform());
    Stretch(visual->GetRectTransform());
    // Held as a string so that the comparisons below test the text and not the pointer. A name
    // other than the two tested gets the DianEffect look.
    const std::string kind = name;
    if (kind == "FanEffect") {
        auto* text = visual->AddComponent<engine::Text>();
        text->SetAlignment(engine::TextAnchor::MiddleCenter);
        text->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
        text->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
        text->SetFontStyle(engine::FontStyle::Bold);
        text->SetSupportRichText(false);
        text->SetRaycastTarget(false);
        WordBoardParts::AddAnimation(visual, {"wordboard_fan_effect"});
    } else {
        auto* image = visual->AddComponent<engine::Image>();
        image->SetSprite(WordBoardParts::DiscSprite());
        image->SetRaycastTarget(false);
        if (kind == "HintEffect") {
            image->SetColor(engine::Color(1, 1, 1, 0.8f));
            WordBoardParts::AddAnimation(visual, {"wordboard_hint_effect"});
        } else {
            image->SetColor(engine::Color(1, 0.95f, 0.4f, 1));
            WordBoardParts::AddAnimation(visual, {"wordboard_dian_effect"});
        }
    }
    effect->SetActive(false);
    return effect;
}

// Effects are handed out inactive, whether new or reused, because the pool has no hook on taking
// one. The taker has to place it and switch it on.
engine::GameObject* WordBoardRenderer::GetHintEffect() { return _hintEffectPool->Get().Get(); }
engine::GameObject* WordBoardRenderer::GetDianEffect() { return _dianEffectPool->Get().Get(); }
engine::GameObject* WordBoardRenderer::GetFanEffect() { return _fanEffectPool->Get().Get(); }

void WordBoardRenderer::ReleaseEffect(engine::GameObject* effect) {
    // The player sits on the Visual child, and the true argument finds it even when the effect is
    // already inactive.
    if (auto* animation = effect->GetComponentInChildren<engine::Animation>(true)) animation->Stop();
    effect->SetActive(false);
    // A taker may have moved the effect under another object, so it returns to the grid panel
    // before it is pooled and does not depend on that object while it waits.
    effect->GetTransform()->SetParent(_gridPanel, false);
}

void WordBoardRenderer::ReleaseHintEffect(engine::GameObject* effect) {
    if (!effect) return;
    ReleaseEffect(effect);
    _hintEffectPool->Release(engine::Ref<engine::GameObject>(effect));
}
void WordBoardRenderer::ReleaseDianEffect(engine::GameObject* effect) {
    if (!effect) return;
    ReleaseEffect(effect);
    _dianEffectPool->Release(engine::Ref<engine::GameObject>(effect));
}
void WordBoardRenderer::ReleaseFanEffect(engine::GameObject* effect) {
    if (!effect) return;
    ReleaseEffect(effect);
    _fanEffectPool->Release(engine::Ref<engine::GameObject>(effect));
}

// Clear has to come first because it may still call the handler to cancel a search line. The built
// objects and pools stay for the next Initialize.
void WordBoardRenderer::DeInitialize() {
    Clear();
    _wordMap.reset();
    _initialized = false;
    _handler = nullptr;
}

void WordBoardRenderer::Reset() {
    _lastTouchFingerId = DefaultTouchFingerId;
    _searchEnabled = true;
}

void WordBoardRenderer::EnableSearch(bool enable) { _searchEnabled = enable; }

// Returns the board to an empty, unturned state and can be called repeatedly. It does not switch
// searching back on after a turn is cut short; Reset does that, which is why SetWordMap calls
// both.
void WordBoardRenderer::Clear() {
    if (!_gridPanel) return;
    // The handler is told while the line still exists, before anything below gives it back.
    if (_currentLineRenderer && _handler) _handler->CancelDrawSearchLine();
    _reverseSequence.Kill();
    _completeSequence.Kill();
    // A turn stopped midway may not reach its closing callback, so the flag is cleared here;
    // otherwise ReverseBoard would keep refusing.
    _isReversing = false;
    RestoreCoveredCells();
    ReleaseCurrentLine();
    _currentSelectedGridRenderer = nullptr;
    _currentAnimationGridRenderer = nullptr;
    _coveredPositions.clear();
    for (auto& found : _foundLines) {
        // Cells moved under their line at level end come back to the panel.
        for (auto* cell : found.cells) cell->Root()->SetParent(_gridPanel, false);
        // Lines go back only after their cells have been moved off them, or pooled cells would
        // remain children of a pooled line.
        found.line->Release();
        _linePool->Release(engine::Ref<WordLineRenderer>(found.line));
    }
    _foundLines.clear();
    for (auto* line : _freeLines) {
        line->Release();
        _linePool->Release(engine::Ref<WordLineRenderer>(line));
    }
    _freeLines.clear();
    for (auto* cell : _gridRenderers) {
        cell->Release();
        _gridPool->Release(engine::Ref<WordGridRenderer>(cell));
    }
    _gridRenderers.clear();
    _wordHintRenderer->Hide();
    _celebrationBanner->Stop();
    if (auto* animation = _windEffect->GetComponent<engine::Animation>()) animation->Stop();
    _windEffect->SetActive(false);
    // Undoes what the sentence animation does to the line panel: its turn, its shrinking and its
    // fade.
    _linePanel->SetLocalEulerAngles({0, 0, 0});
    _linePanel->SetLocalScale({1, 1, 1});
    _linePanelGroup->SetAlpha(1);
    _linePanel->GetGameObject()->SetActive(true);
    SetPanelAngle(0);
    _gridPanel->SetLocalScale({1, 1, 1});
}

// The old level is cleared before the new map is stored, since cells and lines belong to the old
// one. A map with a count of zero or less makes the layout call throw, leaving the board without
// cells.
void WordBoardRenderer::SetWordMap(const WordMap& wordMap) {
    if (!_initialized) Initialize(_handler);
    Clear();
    Reset();
    _wordMap = wordMap;
    _layoutMetrics = WordBoardLayoutMetricsData::CreateLayoutMetricsData(wordMap.Row, wordMap.Column);
    Layout();
}

void WordBoardRenderer::Layout() {
    const auto& m = _layoutMetrics;
    auto* board = GetRectTransform();
    board->SetSizeDelta({m.BoardWidth, m.BoardHeight});
    // The grid panel's lower-left corner is inset by the left and bottom
    // paddings, its upper-right by the right and top ones.
    _gridPanel->SetAnchorMin({0, 0});
    _gridPanel->SetAnchorMax({1, 1});
    _gridPanel->SetPivot({0.5f, 0.5f});
    // With anchors at the corners, the size delta is the negative sum of the paddings and the
    // offset half their difference. Left 30 and right 10 on a width of 1018 give -40 and +10: the
    // panel is 978 wide and runs from 30 to 1008.
    _gridPanel->SetSizeDelta({-(m.LeftPadding + m.RightPadding), -(m.TopPadding + m.BottomPadding)});
    _gridPanel->SetAnchoredPosition({(m.LeftPadding - m.RightPadding) / 2, (m.BottomPadding - m.TopPadding) / 2});

    const auto& map = *_wordMap;
    _gridRenderers.reserve(static_cast<std::size_t>(map.Row * map.Column));
    for (int y = 0; y < map.Row; ++y) {
        for (int x = 0; x < map.Column; ++x) {
            auto* cell = _gridPool->Get().Get();
            // Cells are stored row by row, and GetGridRenderer and FanChar rely on that order.
            // With 5 columns, x 2 and y 3 give index 17.
            const int index = x + y * map.Column;
            cell->Setup(_gridPanel, x, y, index, map.GetMapCharsByMapPositions({{x, y}}), m);
            _gridRenderers.push_back(cell);
        }
    }
    // Lines sit under the letters; effects and bubbles above.
    _linePanel->SetAsFirstSibling();
}

// Checks x and y separately, because x 5 on a board of 5 columns would otherwise land on the first
// cell of the next row. The size check covers a map whose cells have not been created.
WordGridRenderer* WordBoardRenderer::GetGridRenderer(MapPosition p) const {
    if (!_wordMap || p.x < 0 || p.y < 0 || p.x >= _wordMap->Column || p.y >= _wordMap->Row) return nullptr;
    const auto index = static_cast<std::size_t>(p.x + p.y * _wordMap->Column);
    return index < _gridRenderers.size() ? _gridRenderers[index] : nullptr;
}

WordLineRenderer* WordBoardRenderer::FoundLineRenderer(int index) const {
    if (index < 0 || index >= static_cast<int>(_foundLines.size())) return nullptr;
    return _foundLines[static_cast<std::size_t>(index)].line;
}

// Resets the parent because a pooled line may have been used before, and puts the line last so
// that newer lines draw over older ones.
WordLineRenderer* WordBoardRenderer::TakeLine() {
    auto* line = _linePool->Get().Get();
    line->GetTransform()->SetParent(_linePanel, false);
    line->GetTransform()->SetAsLastSibling();
    return line;
}

void WordBoardRenderer::PlaceFoundLine(WordLineRenderer* line, const WordLine& wordLine, engine::Color color) {
    const engine::Vector2 first = CellCenter(wordLine.EndPoint1);
    const engine::Vector2 last = CellCenter(wordLine.EndPoint2);
    line->Begin(PanelPoint(first), _layoutMetrics.HotpotSize, color);
    // The distance runs from centre to centre, so one hotspot size is added to cover half a cell
    // beyond each end. Centres 300 apart with a hotspot of 80 give a width of 380.
    line->SetWidth(engine::Vector2::Distance(first, last) + _layoutMetrics.HotpotSize);
    line->SetRotation(static_cast<float>(wordLine.GetDegree()));
}

// Hands the line to the found list, which keeps it until Clear. Points off the board are skipped,
// and a letter where two words cross is listed under both lines.
void WordBoardRenderer::KeepFoundLine(WordLineRenderer* line, const WordLine& wordLine, bool anim) {
    FoundLine found;
    found.line = line;
    found.wordLine = wordLine;
    for (const auto& p : wordLine.GetPoints()) {
        if (auto* cell = GetGridRenderer(p)) {
            cell->SetFound(anim);
            found.cells.push_back(cell);
        }
    }
    _foundLines.push_back(std::move(found));
}

void WordBoardRenderer::FindAnswerWord(const WordLine& searchLine, const std::string& searchWord) {
    if (!_wordMap) return;
    _wordHintRenderer->PlaySuccess(engine::Utf8::ToUpper(searchWord));
    // The line the player dragged becomes the found line; one is taken from the pool only when
    // there is no drag.
    WordLineRenderer* line = _currentLineRenderer ? _currentLineRenderer : TakeLine();
    // Ownership moves from the selection to the found list here. If the pointer were kept, the
    // same line could be given back twice.
    _currentLineRenderer = nullptr;
    const engine::Color color = ToColor(searchLine.Color);
    PlaceFoundLine(line, searchLine, color);
    line->Complete(color, true);
    EndSelection();
    KeepFoundLine(line, searchLine, true);
}

// Unlike an answer, a bonus word leaves no line on the board, so the dragged line is given back as
// after a failed search.
void WordBoardRenderer::FindBonusWord(const WordLine& wordLine, const std::string& searchWord) {
    (void)wordLine;
    _wordHintRenderer->PlaySuccess(searchWord);
    ReleaseCurrentLine();
    EndSelection();
}

void WordBoardRenderer::SearchWordFail(const WordLine& wordLine, const std::string& searchWord) {
    (void)wordLine;
    _wordHintRenderer->PlayFailure(searchWord);
    ReleaseCurrentLine();
    EndSelection();
}

// Puts found words in place without animation. It needs the cells and metrics of SetWordMap, and
// should run before SetHintAnswerWordLines so that words already found are recognized there and
// get no hint.
void WordBoardRenderer::SetFoundAnswerWordLines(const std::vector<WordLine>& lines) {
    for (const auto& wordLine : lines) {
        auto* line = TakeLine();
        const engine::Color color = ToColor(wordLine.Color);
        PlaceFoundLine(line, wordLine, color);
        line->Complete(color, false);
        KeepFoundLine(line, wordLine, false);
    }
}

void WordBoardRenderer::MarkFirstLetter(const WordLine& wordLine, engine::Color color, bool anim, bool dian) {
    for (const auto& found : _foundLines) {
        // A found word needs no hint.
        if (found.wordLine.IsSameLine(wordLine)) return;
    }
    // The hint goes on the cell at EndPoint1, so the order of a line's end points decides which
    // letter is marked. An end point off the board is ignored.
    if (auto* cell = GetGridRenderer(wordLine.EndPoint1)) cell->SetHinted(color, anim, dian);
}

void WordBoardRenderer::SetHintAnswerWordLines(const std::vector<WordLine>& lines) {
    for (const auto& line : lines) MarkFirstLetter(line, ToColor(line.Color), false, false);
}

void WordBoardRenderer::HintAnswerWord(const WordLine& wordLine, engine::Color color, bool anim) {
    MarkFirstLetter(wordLine, color, anim, false);
}

void WordBoardRenderer::DianAnswerWord(const WordLine& wordLine, engine::Color color, bool anim) {
    MarkFirstLetter(wordLine, color, anim, true);
}

void WordBoardRenderer::SetFanChars(const std::vector<int>& indexes) {
    for (int index : indexes) FanChar(index, false);
}

// The index is the row-by-row cell number that Layout assigns; one outside the board is ignored.
void WordBoardRenderer::FanChar(int index, bool anim) {
    if (index < 0 || index >= static_cast<int>(_gridRenderers.size())) return;
    _gridRenderers[static_cast<std::size_t>(index)]->SetFaned(anim);
}

void WordBoardRenderer::PlayFanWindEffect() {
    // The object is switched on before its clip is played, since an inactive object would not
    // animate.
    _windEffect->SetActive(true);
    _windEffect->GetTransform()->SetAsLastSibling();
    if (auto* animation = _windEffect->GetComponent<engine::Animation>()) animation->Play("wordboard_wind");
}

void WordBoardRenderer::SetPanelAngle(float degrees) {
    _panelAngle = degrees;
    _gridPanel->SetLocalEulerAngles({0, 0, degrees});
    // Letters stay upright on a turned panel.
    for (auto* cell : _gridRenderers) cell->SetLetterRotation(-degrees);
}

// Jumps straight to one of the two resting angles that ReverseBoard reaches by animation.
void WordBoardRenderer::SetBoardReverse(bool reverse) { SetPanelAngle(reverse ? 180.0f : 0.0f); }

// Shrinks the board, turns it by half a circle, then scales it back to normal, with searching off
// throughout. False means that nothing was started, because a turn is already running or there is
// no map.
bool WordBoardRenderer::ReverseBoard() {
    if (_isReversing || !_wordMap) return false;
    _isReversing = true;
    EnableSearch(false);
    const auto& p = EffectManager::Instance().Profile();
    const float w = _layoutMetrics.ContentArea.width;
    const float h = _layoutMetrics.ContentArea.height;
    // A turning rectangle sweeps out its diagonal, so the diagonal is scaled to fit the shorter
    // side less a margin. A content area of 1000 by 1050 has a diagonal of 1450, giving 980 /
    // 1450, about 0.68. A profile value of 0.8 is cut to that, while 0.6 stays.
    const float fitted = std::min(w - 20, h - 30) / std::sqrt(w * w + h * h);
    const float down = std::min(fitted, p.BoardRotate_ScaleDownValue);
    const float up = std::min(fitted, p.BoardRotate_ScaleUpValue);
    const float from = _panelAngle;
    // The tweens can outlast the board, so they hold a checked reference and do nothing once it is
    // gone.
    engine::Ref<WordBoardRenderer> self(this);
    auto scaleTo = [self](float target, float duration) {
        return engine::Tweens::To(
            [self] { return self ? self->_gridPanel->LocalScale().x : 1.0f; },
            [self](float s) {
                if (self) self->_gridPanel->SetLocalScale({s, s, 1});
            },
            target, duration);
    };
    _reverseSequence = engine::Sequence::Create();
    _reverseSequence.Append(scaleTo(down, p.BoardRotate_ScaleDownTime).SetEase(p.BoardRotate_ScaleDownCurve));
    _reverseSequence.Append(engine::Tweens::Float(from, from + 180, p.BoardRotate_RotateTime, [self](float a) {
                                if (self) self->SetPanelAngle(a);
                            }).SetEase(p.BoardRotate_RotateCurve));
    _reverseSequence.Append(scaleTo(up, p.BoardRotate_ScaleUpTime).SetEase(p.BoardRotate_ScaleUpCurve));
    _reverseSequence.Append(scaleTo(1, p.BoardRotate_ScaleToNormalTime).SetEase(p.BoardRotate_ScaleToNormalCurve));
    _reverseSequence.AppendCallback([self] {
        if (!self) return;
        // Brings the angle back into one circle: a second turn ends at 360, which becomes 0, so
        // repeated turns do not make it grow.
        self->SetPanelAngle(std::fmod(self->_panelAngle, 360.0f));
        self->_isReversing = false;
        self->EnableSearch(true);
    });
    _reverseSequence.SetTarget(this);
    return true;
}

void WordBoardRenderer::PlayCelebrationAnimation(const std::string& word) { _celebrationBanner->Play(word); }

// Brings the lines above the remaining letters and moves each found cell under its line, keeping
// its place on screen. The cells then follow whatever is done to the line or the line panel. A
// cell shared by two words ends up under the later line. Clear moves them back.
void WordBoardRenderer::PrePlayLevelCompleteAnimation() {
    _linePanel->GetGameObject()->SetActive(true);
    _linePanel->SetAsLastSibling();
    for (auto& found : _foundLines) {
        for (auto* cell : found.cells) cell->Root()->SetParent(found.line->lineTransform(), true);
    }
}

// Plays the win clip on each cell, found or not, while the found lines shorten. It returns the
// longer of the two times so that the caller can wait for both; with no found lines it starts
// nothing and returns 0.
float WordBoardRenderer::PlayNonSentenceLevelCompleteAnimation() {
    if (_foundLines.empty()) return 0;
    float cellLength = 0;
    for (auto* cell : _gridRenderers) cellLength = std::max(cellLength, cell->PlayWin());
    const float shorten = EffectManager::Instance().Profile().GameSuccess_WordLineShortenTime;
    for (auto& found : _foundLines) {
        const auto& points = found.wordLine.GetPoints();
        // Integer division picks the middle letter, or the later of the two middle ones: index 2
        // for both five and four letters. With centres 100 apart, the distance passed on is 200 in
        // both cases.
        const auto middle = points[points.size() / 2];
        const float toward = engine::Vector2::Distance(CellCenter(found.wordLine.EndPoint1), CellCenter(middle));
        found.line->Shorten(toward, shorten);
    }
    return std::max(cellLength, shorten);
}

// Turns, shrinks and fades the line panel as a whole, which carries along the cells that
// PrePlayLevelCompleteAnimation moved there. The return value is the length of the turn.
float WordBoardRenderer::PlaySentenceLevelCompleteAnimation() {
    const auto& p = EffectManager::Instance().Profile();
    const float duration = p.GameSuccess_LinePanelRotateDuration;
    auto* panel = _linePanel;
    auto* group = _linePanelGroup;
    engine::Ref<engine::RectTransform> ref(panel);
    _completeSequence = engine::Sequence::Create();
    _completeSequence.Append(engine::Tweens::Float(0, -90, duration, [ref](float a) {
                                 if (ref) ref->SetLocalEulerAngles({0, 0, a});
                             }).SetEase(p.GameSuccess_LinePanelRotateEase));
    _completeSequence.Join(engine::Tweens::Float(1, p.GameSuccess_LinePanelMinScale, duration, [ref](float s) {
                               if (ref) ref->SetLocalScale({s, s, 1});
                           }).SetEase(p.GameSuccess_LinePanelScaleEase));
    // The fade starts late and ends with the turn: a duration of 1 and a delay of 0.3 leave 0.7. A
    // delay longer than the turn gives a length of zero, not a negative one.
    const float fade = std::max(0.0f, duration - p.GameSuccess_LinePanelAlphaDelay);
    engine::Ref<engine::CanvasGroup> groupRef(group);
    _completeSequence.Insert(p.GameSuccess_LinePanelAlphaDelay,
                             engine::Tweens::Float(1, p.GameSuccess_LinePanelMinAlpha, fade, [groupRef](float a) {
                                 if (groupRef) groupRef->SetAlpha(a);
                             }).SetEase(p.GameSuccess_LinePanelAlphaEase));
    _completeSequence.SetTarget(this);
    return duration;
}

// Positions come in the order of the line's points, as world positions unless a mapping is given.
// Points without a cell are skipped, so the result can be shorter than the word.
std::vector<engine::Vector3> WordBoardRenderer::GetGridCharacterPosition(
    const WordLine& line, const std::function<engine::Vector3(engine::Vector3)>& map) const {
    std::vector<engine::Vector3> positions;
    for (const auto& p : line.GetPoints()) {
        if (auto* cell = GetGridRenderer(p)) positions.push_back(map ? map(cell->HotPotRoot()->Position()) : cell->HotPotRoot()->Position());
    }
    return positions;
}

// Appends to both lists without clearing them, one position and one colour per found line, so
// matching entries share an index. The position is the line's middle letter in screen coordinates,
// whereas the size is in the board's reference units and is set even when there are no lines.
void WordBoardRenderer::GetLineRendererInfos(std::vector<engine::Vector3>& scnPositions, std::vector<engine::Color>& colors,
                                             float& size) const {
    engine::Camera* camera = _handler ? _handler->UICamera() : nullptr;
    for (const auto& found : _foundLines) {
        const auto& points = found.wordLine.GetPoints();
        if (points.empty()) continue;
        auto* cell = GetGridRenderer(points[points.size() / 2]);
        if (!cell) continue;
        const engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(camera, cell->HotPotRoot()->Position());
        scnPositions.push_back({screen.x, screen.y, 0});
        colors.push_back(found.line->GetColor());
    }
    size = _layoutMetrics.HotpotSize;
}

// Gives out a line drawn like a found one, but marks no cells and records no word. The board still
// owns it through the free list and returns it to the pool in Clear, so the caller must not keep
// it beyond that.
WordLineRenderer* WordBoardRenderer::GetWordLineRendererForPool(const WordLine& wordLine) {
    auto* line = TakeLine();
    const engine::Color color = ToColor(wordLine.Color);
    PlaceFoundLine(line, wordLine, color);
    line->Complete(color, false);
    _freeLines.push_back(line);
    return line;
}
