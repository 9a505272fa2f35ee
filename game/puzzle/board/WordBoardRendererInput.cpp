// The board's touch input and the search line.
#include <algorithm>
#include <cmath>

#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/puzzle/session/ILevelGuide.h"
#include "game/puzzle/board/WordBoardRenderer.h"
#include "game/puzzle/board/WordHintRenderer.h"
#include "game/puzzle/board/WordLineRenderer.h"

namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kSqrt2 = 1.41421356237309504880f;
}  // namespace

// Ties go to the even neighbour: 0.5 gives 0, while 1.5 and 2.5 both give 2. In SnapLine a drag
// exactly between two directions therefore falls to an even multiple of 45 degrees, which is
// horizontal or vertical. The remainder is compared with 0 rather than 1 because a negative odd
// number leaves -1.
int WordBoardRenderer::RoundHalfToEven(float value) {
    const float floor = std::floor(value);
    const float diff = value - floor;
    int result = static_cast<int>(floor);
    if (diff > 0.5f || (diff == 0.5f && (result % 2) != 0)) ++result;
    return result;
}

void WordBoardRenderer::SnapLine(engine::Vector2 start, MapPosition startCell, engine::Vector2 point,
                                 const WordBoardLayoutMetricsData& metrics, int columns, int rows, engine::Vector2& end,
                                 int& angle) {
    const float f = metrics.HotpotSize / 2;
    const engine::Vector2 d = point - start;
    const float a = d.Magnitude();
    // Within half a hotspot of the start the drag has no usable direction, so the line points
    // right with length f. This also keeps a zero drag away from the division by a below.
    if (a <= f) {
        end = {start.x + f, start.y};
        angle = 0;
        return;
    }
    float theta = std::acos(std::clamp(d.x / a, -1.0f, 1.0f));
    // Content y runs downward: a drag downward is a clockwise angle.
    if (d.y > 0) theta = 2 * kPi - theta;
    // k runs from 0 to 8, and 8 wraps round to angle 0. For d = (30, -40), a is 50 and theta about
    // 53 degrees, so the rounded value is about 1.18, k is 1 and the angle 45.
    const int k = RoundHalfToEven(theta * 4 / kPi);
    angle = (45 * k) % 360;

    const float g = metrics.GridSize;
    const float w = g * static_cast<float>(columns);
    const float h = g * static_cast<float>(rows);
    // These four reach from the start cell's centre to the centre of the outermost cell on each
    // side. With g = 100, 5 columns and startCell.x = 1, right is 500 - 200 = 300 and left is 100.
    // A diagonal ends at the nearer of its two sides, and kSqrt2 turns that side into a length
    // along the diagonal.
    const float right = w - g * static_cast<float>(startCell.x + 1);
    const float up = g * static_cast<float>(startCell.y);
    const float left = g * static_cast<float>(startCell.x);
    const float down = h - g * static_cast<float>(startCell.y + 1);
    float limit = 0;
    switch (angle) {
        case 0: limit = right; break;
        case 45: limit = kSqrt2 * std::min(right, up); break;
        case 90: limit = up; break;
        case 135: limit = kSqrt2 * std::min(left, up); break;
        case 180: limit = left; break;
        case 225: limit = kSqrt2 * std::min(left, down); break;
        case 270: limit = down; break;
        default: limit = kSqrt2 * std::min(right, down); break;
    }
    const float length = std::min(a, limit + f);
    const float rad = static_cast<float>(angle) * kPi / 180;
    end = {start.x + std::cos(rad) * length, start.y - std::sin(rad) * length};
}

// Local points are taken as centred on the panel with y up: in an area of 600 by 800, local (-300,
// 400) becomes (0, 0) and local (0, 0) becomes (300, 400). ContentToScreen applies the reverse
// shift, so the two must change together.
engine::Vector2 WordBoardRenderer::ScreenToContent(engine::Vector2 screenPoint) const {
    engine::Vector2 local;
    engine::Camera* camera = _handler ? _handler->UICamera() : nullptr;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(_gridPanel, screenPoint, camera, local);
    const auto& area = _layoutMetrics.ContentArea;
    return {local.x + area.width / 2, area.height / 2 - local.y};
}

engine::Vector2 WordBoardRenderer::ContentToScreen(engine::Vector2 contentPoint) const {
    const auto& area = _layoutMetrics.ContentArea;
    engine::Vector3 local{contentPoint.x - area.width / 2, area.height / 2 - contentPoint.y, 0};
    engine::Camera* camera = _handler ? _handler->UICamera() : nullptr;
    return engine::RectTransformUtility::WorldToScreenPoint(camera, _gridPanel->TransformPoint(local));
}

WordBoardRenderer::MapPosition WordBoardRenderer::CellOf(engine::Vector2 p) const {
    const int columns = _wordMap ? _wordMap->Column : 1;
    const int rows = _wordMap ? _wordMap->Row : 1;
    const float g = _layoutMetrics.GridSize;
    // Truncation toward zero, then clamped, so points just outside map to the edge cells.
    const int x = std::clamp(static_cast<int>(p.x / g), 0, columns - 1);
    // BeginLine and UpdateLine look up cells from this result without another range check, so the
    // clamp has to stay.
    const int y = std::clamp(static_cast<int>(p.y / g), 0, rows - 1);
    return {x, y};
}

engine::Vector2 WordBoardRenderer::CellCenter(MapPosition cell) const {
    const float g = _layoutMetrics.GridSize;
    return {g * (static_cast<float>(cell.x) + 0.5f), g * (static_cast<float>(cell.y) + 0.5f)};
}

// Flips the downward content y to the upward y that the cells' anchored positions use as well:
// (250, 150) becomes (250, -150).
engine::Vector2 WordBoardRenderer::PanelPoint(engine::Vector2 contentPoint) const { return {contentPoint.x, -contentPoint.y}; }

bool WordBoardRenderer::InContent(engine::Vector2 p) const {
    // Content coordinates start at the content area's corner, so the area
    // is tested at the origin.
    const auto& area = _layoutMetrics.ContentArea;
    return p.x >= 0 && p.x < area.width && p.y >= 0 && p.y < area.height;
}

// CellOf clamps, so a point off the board would be measured against an edge cell; HandlePointer
// tests InContent first. With g = 100 and a HotpotSize of 80, (90, 50) is 40 from its centre and
// counts, while (95, 95) is about 64 away and does not.
bool WordBoardRenderer::InHotspot(engine::Vector2 p) const {
    return engine::Vector2::Distance(p, CellCenter(CellOf(p))) <= _layoutMetrics.HotpotSize / 2;
}

void WordBoardRenderer::Update() {
    if (!_initialized || !_wordMap || _gridRenderers.empty()) return;
    // Turning search off during a swipe drops the line at the next update, and the handler is told
    // before the line is released.
    if (!_searchEnabled) {
        if (_currentLineRenderer) {
            _handler->CancelDrawSearchLine();
            CancelLine();
        }
        return;
    }
    // A device has touches or a mouse, never both: one path a frame.
    if (engine::Input::TouchSupported()) {
        ProcessTouchInput();
    } else {
        ProcessMouseInput();
    }
}

void WordBoardRenderer::CancelDrawing() {
    if (!_currentLineRenderer) return;
    _handler->CancelDrawSearchLine();
    CancelLine();
}

void WordBoardRenderer::ProcessTouchInput() {
    const auto& touches = engine::Input::Touches();
    if (touches.empty()) {
        CancelDrawing();
        return;
    }
    const engine::Touch* touch = nullptr;
    // While the tracked finger is in the list, other touches are ignored. Once it is gone, the id
    // is reset and a new finger is looked for below.
    if (_lastTouchFingerId != DefaultTouchFingerId) {
        for (const auto& t : touches) {
            if (t.fingerId == _lastTouchFingerId) touch = &t;
        }
        if (!touch) _lastTouchFingerId = DefaultTouchFingerId;
    }
    if (!touch) {
        for (const auto& t : touches) {
            // An ending touch cannot be adopted, but the tracked finger must still pass with
            // Ended, because that is what finishes its line in HandlePointer.
            if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled) continue;
            if (InContent(ScreenToContent(t.position))) {
                touch = &t;
                break;
            }
        }
        if (!touch) {
            CancelDrawing();
            return;
        }
        _lastTouchFingerId = touch->fingerId;
    }
    if (touch->phase == engine::TouchPhase::Canceled) {
        CancelDrawing();
        return;
    }
    HandlePointer(touch->position, touch->phase != engine::TouchPhase::Ended);
}

void WordBoardRenderer::ProcessMouseInput() { HandlePointer(engine::Input::MousePosition(), engine::Input::GetMouseButton(0)); }

void WordBoardRenderer::HandlePointer(engine::Vector2 screenPoint, bool down) {
    if (TutorialConsumes(screenPoint, down)) return;
    const engine::Vector2 p = ScreenToContent(screenPoint);
    if (!down) {
        if (_currentLineRenderer) {
            _handler->FinishDrawSearchLine();
            FinishLine(p);
        }
        _lastTouchFingerId = DefaultTouchFingerId;
        return;
    }
    // This tests that the pointer is held, not the moment of pressing, so a finger landing between
    // hotspots starts a line once it slides into one.
    if (_currentLineRenderer) {
        UpdateLine(p);
    } else if (InContent(p) && InHotspot(p)) {
        _handler->BeginDrawSearchLine();
        BeginLine(p);
    }
}

// Returns true when the pointer is used up and HandlePointer must stop. Without a guide, UI blocks
// only a swipe that has not begun; a line under way carries on across it.
bool WordBoardRenderer::TutorialConsumes(engine::Vector2 screenPoint, bool down) {
    auto& guide = LevelGuide();
    const bool overUI = engine::EventSystem::Instance().IsPointerOverGameObject();
    if (!_currentLineRenderer && overUI) return !guide.CheckGuideClick(screenPoint.x, screenPoint.y);
    if (!guide.IsGuiding()) return false;
    if (overUI && !guide.CheckGuideClick(screenPoint.x, screenPoint.y)) {
        if (_currentLineRenderer) {
            // The line follows the guide's projected point instead of the real one. A release has
            // to be finished here, since HandlePointer does nothing more after true.
            const engine::Vector2 p = ScreenToContent(guide.GetMousePositionProjection(screenPoint.x, screenPoint.y));
            UpdateLine(p);
            if (!down) {
                // The screen's input lock is lifted here too, or its buttons
                // would stay locked after a guided swipe.
                _handler->FinishDrawSearchLine();
                FinishLine(p);
                _lastTouchFingerId = DefaultTouchFingerId;
            }
        }
        return true;
    }
    // Only the release is taken over here; while the pointer is held, the line still follows the
    // real point through HandlePointer.
    if (_currentLineRenderer && !down && guide.HasDonk()) {
        const engine::Vector2 p = ScreenToContent(guide.GetMousePositionProjection(screenPoint.x, screenPoint.y));
        _handler->FinishDrawSearchLine();
        FinishLine(p);
        _lastTouchFingerId = DefaultTouchFingerId;
        return true;
    }
    return false;
}

void WordBoardRenderer::BeginLine(engine::Vector2 point) {
    _startCell = CellOf(point);
    _startPosition = CellCenter(_startCell);
    // An earlier swipe may have left a cell selected or enlarged, so both are put back at once,
    // without a clip.
    if (_currentAnimationGridRenderer) _currentAnimationGridRenderer->ResetZoom();
    if (_currentSelectedGridRenderer) _currentSelectedGridRenderer->Unselect(false);

    WordGridRenderer* start = GetGridRenderer(_startCell);
    start->Select(true);
    start->ShowCoveredColor();
    // UpdateLine works from the difference to the previous state, so the lists must already hold
    // the start cell.
    _linedGridRenderers.assign(1, start);
    _coveredPositions.assign(1, _startCell);
    _currentSelectedGridRenderer = start;
    _handler->SelectChar(1);
    _currentAnimationGridRenderer = start;

    // A swipe that starts on a hinted cell takes over that cell's hint colour.
    const engine::Color color = start->IsHinted() ? start->HotpotColor() : _handler->GetHighlightColor();
    _currentLineRenderer = TakeLine();
    _currentLineRenderer->Begin(PanelPoint(_startPosition), _layoutMetrics.HotpotSize, color);

    _wordHintRenderer->StopAnimation();
    _wordHintRenderer->Show(color);
    _wordHintRenderer->SetWord(_wordMap->GetMapCharsByMapPositions(_coveredPositions));
}

void WordBoardRenderer::UpdateLine(engine::Vector2 point) {
    const float f = _layoutMetrics.HotpotSize / 2;
    engine::Vector2 end;
    int angle = 0;
    SnapLine(_startPosition, _startCell, point, _layoutMetrics, _wordMap->Column, _wordMap->Row, end, angle);
    const float s = engine::Vector2::Distance(end, _startPosition);

    std::vector<MapPosition> cells = WordLine::GetPoints(_startCell, CellOf(end));
    if (cells.size() > 1) {
        // The last cell counts once the end passed its centre or entered its hotspot.
        const engine::Vector2 lastCenter = CellCenter(cells.back());
        // With g = 100, f = 40 and a start centre at 50, an end at 205 lies in the third cell,
        // whose centre is 250: 155 is short of 200 and the gap of 45 is not under 40, so the cell
        // is dropped. At 215 the gap is 35 and it stays.
        if (s < engine::Vector2::Distance(lastCenter, _startPosition) && engine::Vector2::Distance(end, lastCenter) >= f) {
            cells.pop_back();
        }
    }

    WordGridRenderer* last = GetGridRenderer(cells.back());
    if (last != _currentSelectedGridRenderer) {
        if (_currentSelectedGridRenderer) _currentSelectedGridRenderer->Unselect(false);
        last->Select(false);
        _currentSelectedGridRenderer = last;
        _handler->SelectChar(static_cast<int>(cells.size()));
    }

    // In a new direction the old cells no longer form the beginning of the line. Emptying the list
    // makes the branch below fill it again from the start cell.
    if (static_cast<float>(angle) != _currentLineRenderer->Rotation()) RestoreCoveredCells();
    if (_linedGridRenderers.size() < cells.size()) {
        for (std::size_t i = _linedGridRenderers.size(); i < cells.size(); ++i) _linedGridRenderers.push_back(GetGridRenderer(cells[i]));
        // The whole list is painted, not just the new cells, because Unselect above has given a
        // hinted former last cell its hint colour back.
        for (auto* cell : _linedGridRenderers) cell->ShowCoveredColor();
    } else if (_linedGridRenderers.size() > cells.size()) {
        for (std::size_t i = cells.size(); i < _linedGridRenderers.size(); ++i) _linedGridRenderers[i]->RestoreColor();
        _linedGridRenderers.resize(cells.size());
    }

    // With the finger resting on the start, s equals f and the width is one full HotpotSize, the
    // same size BeginLine passes to Begin.
    _currentLineRenderer->SetWidth(f + s);
    _currentLineRenderer->SetRotation(static_cast<float>(angle));

    // A last cell can belong to the word before the line reaches its centre. In the example above,
    // an end at 215 gives r = 200 and s = 165, so the cell counts but is neither enlarged nor
    // shown as covered. A single cell has r = 0 and is always reached.
    const float r = engine::Vector2::Distance(CellCenter(cells.front()), CellCenter(cells.back()));
    const bool reached = r <= s;
    if (cells.size() > 1) {
        if (reached) {
            last->ShowCoveredColor();
        } else {
            last->RestoreColor();
        }
    }
    if (reached) {
        if (_currentAnimationGridRenderer && _currentAnimationGridRenderer != last) _currentAnimationGridRenderer->ZoomOut();
        last->ZoomIn();
        _currentAnimationGridRenderer = last;
    } else {
        last->ZoomOut();
        if (_currentAnimationGridRenderer && _currentAnimationGridRenderer != last) _currentAnimationGridRenderer->ZoomOut();
        _currentAnimationGridRenderer = nullptr;
    }

    _coveredPositions = std::move(cells);
    _wordHintRenderer->SetWord(_wordMap->GetMapCharsByMapPositions(_coveredPositions));
}

void WordBoardRenderer::RestoreCoveredCells() {
    for (auto* cell : _linedGridRenderers) cell->RestoreColor();
    _linedGridRenderers.clear();
}

// The enlarged cell is either the selected one or none, so Unselect shrinks it too and both
// pointers can simply be dropped.
void WordBoardRenderer::EndSelection() {
    if (_currentSelectedGridRenderer) _currentSelectedGridRenderer->Unselect(true);
    _currentSelectedGridRenderer = nullptr;
    _currentAnimationGridRenderer = nullptr;
}

void WordBoardRenderer::FinishLine(engine::Vector2 point) {
    // The release point is applied first, so the word includes the last movement. The cells then
    // get their own colours back before the handler answers, as that answer decides their next
    // look.
    UpdateLine(point);
    RestoreCoveredCells();
    WordLine searchLine = WordLine::CreateWordLineByPoints(_coveredPositions);
    const std::string searchWord = _wordMap->GetMapCharsByMapPositions(_coveredPositions);
    // Unjudged (no level in play), the line would stay behind: it goes back
    // to its pool instead.
    if (_handler->FinishSearchWord(searchLine, searchWord) == SwipeResult::None && _currentLineRenderer != nullptr) {
        ReleaseCurrentLine();
        _wordHintRenderer->Hide();
        EndSelection();
    }
    // A judged line is only let go of here, not returned to the pool; just the unjudged case above
    // releases it.
    _currentLineRenderer = nullptr;
    _coveredPositions.clear();
}

// Does not tell the handler; Update and CancelDrawing do so first. The finger is forgotten too, so
// one that is still down can be picked up again as a new swipe.
void WordBoardRenderer::CancelLine() {
    _lastTouchFingerId = DefaultTouchFingerId;
    RestoreCoveredCells();
    _wordHintRenderer->Hide();
    ReleaseCurrentLine();
    EndSelection();
    _coveredPositions.clear();
}

void WordBoardRenderer::ReleaseCurrentLine() {
    // Clearing the pointer after the release makes a second call do nothing, so a line cannot
    // enter the pool twice.
    if (!_currentLineRenderer) return;
    _currentLineRenderer->Release();
    _linePool->Release(engine::Ref<WordLineRenderer>(_currentLineRenderer));
    _currentLineRenderer = nullptr;
}
