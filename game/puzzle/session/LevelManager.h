#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "game/puzzle/session/LevelRuntimeData.h"
#include "game/puzzle/session/LevelStatus.h"
#include "game/puzzle/session/SwipeJudge.h"

namespace UI {
class UIWindow;
}

// Runs one level at a time: builds its run-time state, opens the level view,
// drives the status from Init to Run to Finish to Settle, judges every swipe
// and, on the last answer word, passes the level and opens the pass view.
// GameApp owns it; the one live instance is kept in a static.
//
// The session's state, its swipes, queries and boosters are here. How it
// reaches the screens and features above level play (loading and leaving a
// level, the pass sequence, the windows that stop its timer) is the game
// root's LevelFlow, which derives from this class and is what GameApp makes.
class LevelManager {
public:
    using WordLine = LevelRuntimeData::WordLine;
    using WordMap = LevelRuntimeData::WordMap;
    using PromptAreaSetRow = LevelRuntimeData::PromptAreaSetRow;
    using LineColor = LevelRuntimeData::LineColor;

    LevelManager();
    virtual ~LevelManager();
    LevelManager(const LevelManager&) = delete;
    LevelManager& operator=(const LevelManager&) = delete;

    static LevelManager* Instance() { return _instance; }

    int LevelID() const { return _levelID; }
    ::LevelMode LevelMode() const { return _levelMode; }
    ::LevelStatus LevelStatus() const { return _levelStatus; }
    bool AdReturn() const { return _adReturn; }
    bool IsHasWs() const { return _isHasWs; }
    LevelRuntimeData* RuntimeData() const { return _levelRuntimeData.get(); }

    engine::Event<::LevelMode, int> LevelStartEvent;
    engine::Event<::LevelMode, int> LevelFinishEvent;
    // searchLine, searchWord, answerLine, answerWord, wasHinted
    engine::Event<const WordLine&, const std::string&, const WordLine&, const std::string&, bool> SearchAnswerWordSucceedEvent;
    engine::Event<const WordLine&, const std::string&> SearchBonusWordSucceedEvent;
    // searchLine, word, isBonusWord, isRepeat
    engine::Event<const WordLine&, const std::string&, bool, bool> SearchWordFailEvent;

    // Session.
    // A level whose map cannot be had or played is skipped with one logged
    // error before anything of it shows: the status is None on return.
    void EnterLevel(int levelID, ::LevelMode levelMode);
    virtual engine::Task<> LoadLevel() = 0;
    virtual void UnloadLevel() = 0;
    virtual void ExitLevel() = 0;
    virtual void Update(float delta) = 0;
    virtual void OnWindowOpenedEvent(UI::UIWindow* window) = 0;
    virtual void OnWindowClosedEvent(UI::UIWindow* window) = 0;
    virtual void OnApplicationPauseEvent(bool paused) = 0;
    int DisableTimerCount() const { return _disableTimerCount; }

    // Swipes.
    void BeginSearchLine();
    int GetLineTimeWithinOneSearch() const;
    // Judges a finished swipe (JudgeSwipe) and applies what it found: events,
    // reports and records; sets the line's colour when it is an answer. The
    // verdict is None when no level is loaded.
    SwipeVerdict OnSearchWordFinishEvent(WordLine& searchLine, const std::string& searchWord);

    // Queries of the level views.
    WordMap* GetWordMap() const;
    std::string CurrentLevelVersion() const;
    int SearchType() const;
    int WordMapID() const;
    bool IsTwisterLevel() const;
    bool IsNewLevel() const;
    std::vector<WordLine> GetFoundAnswerLines() const;
    std::vector<WordLine> GetHintAnswerLines() const;
    std::vector<int> GetFanCharIndexes() const;
    std::vector<std::string> GetFoundBonusWord() const;
    bool HasAnyPromptWordToHint() const;
    bool HasAnyConfusedWordCharToFan() const;
    LineColor GetHighlightColor() const;
    bool ShouldShowCelebrationWord(int length) const;
    std::string GetCelebrationWord();
    bool IsWordBoardReversed() const;
    const std::string* GetPromptWordByAnswerLine(const WordLine& line) const;
    std::string GetAnswerWordByAnswerLine(const WordLine& line) const;
    bool IsHiddenWord(const std::string& word) const;
    bool HasHiddenWord() const;
    int GetRemainHiddenWordCount() const;
    std::optional<PromptAreaSetRow> GetRealCustomFontConfig() const;
    bool IsAllAnswerWordFound() const;
    bool IsTravelKeyAnswerWord(const WordLine& line) const;
    int GetTravelKeyCountInLevel() const;
    int GetFoundTravelKeyCountInLevel() const;
    std::vector<std::string> GetTravelKeyWords() const;
    // None when nothing is found; else the found lines' prompt words in finding order.
    std::optional<std::vector<std::string>> GetFoundPromptWords() const;
    // (none, none) when nothing is hinted; else prompt words and line colours in hint order.
    std::pair<std::optional<std::vector<std::string>>, std::optional<std::vector<LineColor>>> GetHintPromptWords() const;

    // Boosters.
    std::optional<std::pair<WordLine, std::string>> FindOnePromptWordForHint(const std::string& scene);
    std::vector<int> FindHalfConfusedWordChars();
    void ReverseWordBoard();
    bool CheckTravelKeyCanUnlock(bool isNewLevel);

    // Completion.
    bool IsNeedShowWinStreak() const;
    engine::Task<> ShowAndWaitInterAds(std::string scene, engine::CancellationToken token);
    virtual engine::Task<> PassLevel() = 0;
    virtual void ShowPassLevelView() = 0;

    // Settle figures for the settle view.
    float SettleDataPlanStart() const { return _settleDataPlanStart; }
    float SettleDataPlanEnd() const { return _settleDataPlanEnd; }
    int SettleDataPlanTotalStart() const { return _settleDataPlanTotalStart; }
    int SettleDataPlanTotalEnd() const { return _settleDataPlanTotalEnd; }
    int SettleDataPlanLastTarget() const { return _settleDataPlanLastTarget; }
    const std::string& SettleDataBadgePath() const { return _settleDataBadgePath; }
    int SettleDataBadgeStart() const { return _settleDataBadgeStart; }
    int SettleDataBadgeCount() const { return _settleDataBadgeCount; }

private:
    void FoundAnswer(WordLine& searchLine, const std::string& searchWord, WordLine& answerLine);
    void Invalid(const WordLine& searchLine, const std::string& searchWord);
    float SearchTimeForReport() const;

protected:
    static inline LevelManager* _instance = nullptr;

    std::unique_ptr<LevelRuntimeData> _levelRuntimeData;
    int _levelID = 0;
    ::LevelMode _levelMode = ::LevelMode::Classic;
    ::LevelStatus _levelStatus = ::LevelStatus::None;
    bool _adReturn = true;
    bool _isHasWs = false;
    std::optional<engine::CancellationTokenSource> _levelLoadToken;
    std::optional<engine::CancellationTokenSource> _levelPassToken;
    int _disableTimerCount = 0;
    double _searchLineBeginTime = 0;
    double _searchLineTime = 0;

    float _settleDataPlanStart = 0;
    float _settleDataPlanEnd = 0;
    int _settleDataPlanTotalStart = 0;
    int _settleDataPlanTotalEnd = 0;
    int _settleDataPlanLastTarget = 0;
    std::string _settleDataBadgePath;
    int _settleDataBadgeStart = 0;
    int _settleDataBadgeCount = 0;

    // Callbacks that may outlive the session (ads) check this first.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
