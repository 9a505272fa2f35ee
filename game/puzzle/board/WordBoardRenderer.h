#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Sequence.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectPool.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/data/levels/WordMap.h"
#include "game/puzzle/board/WordBoardLayoutMetricsData.h"
#include "game/puzzle/board/WordGridRenderer.h"
#include "game/puzzle/session/SwipeJudge.h"

namespace engine {
class Camera;
class CanvasGroup;
class GameObject;
class RectTransform;
}  // namespace engine

class WordLineRenderer;
class WordHintRenderer;
class WordBoardCelebrationBannerRenderer;

// The letter board of the level screen: lays out the grid for a word map,
// turns one finger's swipe into a search line snapped to 8 directions, hands
// finished lines to its handler, and draws the found lines, hints and the
// board's effects on the level screen's command.
class WordBoardRenderer : public engine::Component, public WordGridRenderer::IGridRendererHandler {
public:
    using WordMap = Gridquest::LevelDataStructure::WordMap;
    using WordLine = Gridquest::LevelDataStructure::WordLine;
    using MapPosition = Gridquest::LevelDataStructure::MapPosition;
    using LineColor = Gridquest::LevelDataStructure::LineColor;

    static constexpr bool kRequiresRectTransform = true;
    static constexpr bool kCloneable = false;
    static constexpr int DefaultTouchFingerId = -1;

    // The level screen, as the board reaches it.
    class IWordBoardRendererHandler {
    public:
        virtual engine::Camera* UICamera() const = 0;
        virtual engine::Color GetHighlightColor() = 0;
        // Judges the line at once, answers with exactly one of FindAnswerWord,
        // FindBonusWord or SearchWordFail and returns the verdict; None when
        // nothing judged it.
        virtual SwipeResult FinishSearchWord(WordLine& searchLine, const std::string& searchWord) = 0;
        virtual void BeginDrawSearchLine() = 0;
        virtual void FinishDrawSearchLine() = 0;
        virtual void CancelDrawSearchLine() = 0;
        virtual void SelectChar(int count) = 0;

    protected:
        ~IWordBoardRendererHandler() = default;
    };

    WordBoardRenderer();
    ~WordBoardRenderer() override;

    // Life of the board.
    void Initialize(IWordBoardRendererHandler* handler);
    void DeInitialize();
    void SetWordMap(const WordMap& wordMap);
    void Reset();
    void EnableSearch(bool enable);
    bool IsSearchEnabled() const { return _searchEnabled; }

    // Saved state, without animation.
    void SetFoundAnswerWordLines(const std::vector<WordLine>& lines);
    void SetHintAnswerWordLines(const std::vector<WordLine>& lines);
    void SetFanChars(const std::vector<int>& indexes);
    void SetBoardReverse(bool reverse);

    // Answers of the handler to a finished line.
    void FindAnswerWord(const WordLine& searchLine, const std::string& searchWord);
    void FindBonusWord(const WordLine& wordLine, const std::string& searchWord);
    void SearchWordFail(const WordLine& wordLine, const std::string& searchWord);

    // Boosters and effects.
    void HintAnswerWord(const WordLine& wordLine, engine::Color color, bool anim);
    void DianAnswerWord(const WordLine& wordLine, engine::Color color, bool anim);
    void FanChar(int index, bool anim);
    void PlayFanWindEffect();
    // Starts the animated half-turn; false while one runs.
    bool ReverseBoard();
    bool IsReversing() const { return _isReversing; }
    void PlayCelebrationAnimation(const std::string& word);
    void PrePlayLevelCompleteAnimation();
    // Seconds; 0 when no line is found.
    float PlayNonSentenceLevelCompleteAnimation();
    float PlaySentenceLevelCompleteAnimation();

    // Queries.
    std::vector<engine::Vector3> GetGridCharacterPosition(const WordLine& line,
                                                          const std::function<engine::Vector3(engine::Vector3)>& map) const;
    float GetGridSize() const { return _layoutMetrics.GridSize; }
    int GetGridTextFontSize() const { return _layoutMetrics.FontSize; }
    float CurrentHotpotSize() const { return _layoutMetrics.HotpotSize; }
    // Per found line the screen point of its middle cell and its colour.
    void GetLineRendererInfos(std::vector<engine::Vector3>& scnPositions, std::vector<engine::Color>& colors,
                              float& size) const;
    WordGridRenderer* GetGridRenderer(MapPosition position) const;
    // A line from the pool drawn over `wordLine` in its completed look.
    WordLineRenderer* GetWordLineRendererForPool(const WordLine& wordLine);
    const WordBoardLayoutMetricsData& LayoutMetrics() const { return _layoutMetrics; }
    const std::optional<WordMap>& CurrentWordMap() const { return _wordMap; }
    engine::RectTransform* GridPanel() const { return _gridPanel; }
    engine::RectTransform* LinePanel() const { return _linePanel; }
    WordHintRenderer* HintRenderer() const { return _wordHintRenderer; }
    WordBoardCelebrationBannerRenderer* CelebrationBanner() const { return _celebrationBanner; }
    int FoundLineCount() const { return static_cast<int>(_foundLines.size()); }
    WordLineRenderer* FoundLineRenderer(int index) const;
    bool IsDrawingLine() const { return _currentLineRenderer != nullptr; }
    WordLineRenderer* CurrentLineRenderer() const { return _currentLineRenderer; }
    // The cells under the line being drawn, from the start cell.
    const std::vector<MapPosition>& CoveredPositions() const { return _coveredPositions; }
    int TrackedFingerId() const { return _lastTouchFingerId; }

    // Geometry: a screen point in content coordinates (origin at the content
    // area's top-left, y down), and the cell of a content point.
    engine::Vector2 ScreenToContent(engine::Vector2 screenPoint) const;
    engine::Vector2 ContentToScreen(engine::Vector2 contentPoint) const;
    MapPosition CellOf(engine::Vector2 contentPoint) const;
    engine::Vector2 CellCenter(MapPosition cell) const;

    // Snaps a drag from the start cell to one of 8 directions (degrees, 0 to
    // 315) and clamps its end at the content edge plus half a hotspot.
    static void SnapLine(engine::Vector2 start, MapPosition startCell, engine::Vector2 point,
                         const WordBoardLayoutMetricsData& metrics, int columns, int rows, engine::Vector2& end, int& angle);
    // Nearest integer, halves to even.
    static int RoundHalfToEven(float value);

    // IGridRendererHandler
    engine::GameObject* GetHintEffect() override;
    engine::GameObject* GetDianEffect() override;
    engine::GameObject* GetFanEffect() override;
    void ReleaseHintEffect(engine::GameObject* effect) override;
    void ReleaseDianEffect(engine::GameObject* effect) override;
    void ReleaseFanEffect(engine::GameObject* effect) override;

protected:
    void Update() override;

private:
    struct FoundLine {
        WordLineRenderer* line = nullptr;
        std::vector<WordGridRenderer*> cells;
        WordLine wordLine;
    };

    void BuildObjects();
    void Clear();
    void Layout();
    void ProcessTouchInput();
    void ProcessMouseInput();
    void HandlePointer(engine::Vector2 screenPoint, bool down);
    bool TutorialConsumes(engine::Vector2 screenPoint, bool down);
    void CancelDrawing();
    bool InContent(engine::Vector2 contentPoint) const;
    bool InHotspot(engine::Vector2 contentPoint) const;
    void BeginLine(engine::Vector2 point);
    void UpdateLine(engine::Vector2 point);
    void FinishLine(engine::Vector2 point);
    void CancelLine();
    void RestoreCoveredCells();
    void EndSelection();
    void ReleaseCurrentLine();
    WordLineRenderer* TakeLine();
    void PlaceFoundLine(WordLineRenderer* line, const WordLine& wordLine, engine::Color color);
    void KeepFoundLine(WordLineRenderer* line, const WordLine& wordLine, bool anim);
    void MarkFirstLetter(const WordLine& wordLine, engine::Color color, bool anim, bool dian);
    void SetPanelAngle(float degrees);
    engine::Vector2 PanelPoint(engine::Vector2 contentPoint) const;
    engine::GameObject* MakeEffect(const char* name);
    void ReleaseEffect(engine::GameObject* effect);

    IWordBoardRendererHandler* _handler = nullptr;
    std::optional<WordMap> _wordMap;
    WordBoardLayoutMetricsData _layoutMetrics;
    engine::RectTransform* _gridPanel = nullptr;
    engine::RectTransform* _linePanel = nullptr;
    engine::CanvasGroup* _linePanelGroup = nullptr;
    WordHintRenderer* _wordHintRenderer = nullptr;
    WordBoardCelebrationBannerRenderer* _celebrationBanner = nullptr;
    engine::GameObject* _windEffect = nullptr;

    std::unique_ptr<engine::ObjectPool<engine::Ref<WordGridRenderer>>> _gridPool;
    std::unique_ptr<engine::ObjectPool<engine::Ref<WordLineRenderer>>> _linePool;
    std::unique_ptr<engine::ObjectPool<engine::Ref<engine::GameObject>>> _hintEffectPool;
    std::unique_ptr<engine::ObjectPool<engine::Ref<engine::GameObject>>> _dianEffectPool;
    std::unique_ptr<engine::ObjectPool<engine::Ref<engine::GameObject>>> _fanEffectPool;

    std::vector<WordGridRenderer*> _gridRenderers;  // by cell index
    std::vector<WordLineRenderer*> _freeLines;      // lines taken for GetWordLineRendererForPool
    std::vector<FoundLine> _foundLines;

    // Input state.
    engine::Vector2 _startPosition;
    MapPosition _startCell;
    WordLineRenderer* _currentLineRenderer = nullptr;
    WordGridRenderer* _currentSelectedGridRenderer = nullptr;
    WordGridRenderer* _currentAnimationGridRenderer = nullptr;
    std::vector<WordGridRenderer*> _linedGridRenderers;
    std::vector<MapPosition> _coveredPositions;
    bool _searchEnabled = true;
    int _lastTouchFingerId = DefaultTouchFingerId;
    bool _initialized = false;

    // Board turn and level-complete animations.
    bool _isReversing = false;
    float _panelAngle = 0;
    engine::Sequence _reverseSequence;
    engine::Sequence _completeSequence;
};
