/*
 * Runs the part of a level session that doesn't depend on screens: entering a level, timing a
 * swipe, waiting for an ad, answering the views and using boosters. EnterLevel unloads the old
 * level and then starts the derived class's LoadLevel, which leaves times when _levelRuntimeData
 * is null. Queries therefore check it first and answer with an empty, zero or false value.
 * Boosters work on the same data and report their use together with the current search time.
 */
#include "game/puzzle/session/LevelManager.h"

#include <cmath>
#include <functional>
#include <stdexcept>

#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/tasks/Waits.h"
#include "game/ui/audio/AudioManager.h"
#include "game/data/DataCenter.h"
#include "game/data/config/GameConfig.h"
#include "game/puzzle/session/ILevelGuide.h"
#include "game/services/ABTestManager.h"
#include "game/services/AdManager.h"
#include "game/services/BiReport.h"
#include "game/data/records/UserData.h"

// This runs before the derived part is built, so nothing may call the session's virtual methods
// through Instance() until construction has finished.
LevelManager::LevelManager() { _instance = this; }

// The alive flag drops first, so an ad callback arriving during or after destruction leaves the
// members alone. Loading and passing are then cancelled while those members still exist.
LevelManager::~LevelManager() {
    *_alive = false;
    if (_levelLoadToken) _levelLoadToken->Cancel();
    if (_levelPassToken) _levelPassToken->Cancel();
    // Another session may have taken over the static since, and its pointer must survive this
    // one's end.
    if (_instance == this) _instance = nullptr;
}

void LevelManager::EnterLevel(int levelID, ::LevelMode levelMode) {
    AudioManager::Instance().PauseMainBackgroundMusic(true);
    // Unloading comes before the new id and mode are stored, so UnloadLevel still sees those of
    // the level being left.
    UnloadLevel();
    // The session that enters a level is the one the screens look up, even
    // one an earlier exit let go of.
    _instance = this;
    _levelID = levelID;
    _levelMode = levelMode;
    // Not awaited: loading may continue after EnterLevel returns, so callers can't count on
    // run-time data being there yet.
    LoadLevel().Forget();
}

void LevelManager::BeginSearchLine() {
    _searchLineTime = 0;
    _searchLineBeginTime = engine::Time::RealtimeSinceStartup();
}

// Seconds to whole milliseconds, with the fraction cut off: 1.2349 seconds gives 1234.
int LevelManager::GetLineTimeWithinOneSearch() const { return static_cast<int>(_searchLineTime * 1000.0); }

// ---- Completion ----

bool LevelManager::IsNeedShowWinStreak() const {
    auto& data = DataCenter::Instance();
    // A locked win streak blocks only the daily challenge; in other modes the later checks decide.
    if (!data.UserData().IsWinStreakUnLock && _levelMode == ::LevelMode::DailyChallenge) return false;
    if (data.IsWinningToday) return false;
    // The newest classic level must be at least 8: at 7 the streak stays hidden.
    if (data.GetNewestClassicLevelID() <= 7) return false;
    return true;
}

// Shows an interstitial and resumes when it reports back. It is skipped only if both the current
// level and the player's progress are within the first ten, so someone who has passed level 20
// still gets an ad when replaying level 5.
engine::Task<> LevelManager::ShowAndWaitInterAds(std::string scene, engine::CancellationToken token) {
    // Interstitials begin at level 11; a player still in the first ten sees none.
    if (_levelID <= 10 && DataCenter::Instance().UserData().PassedClassicLevelID <= 10) co_return;
    // Must be cleared before the ad is requested: if the callback came during that call, clearing
    // afterwards would wipe out its answer and the wait would not end.
    _adReturn = false;
    std::weak_ptr<bool> alive = _alive;
    // Handed over for both callbacks with the result ignored, so whichever one fires ends the
    // wait.
    auto done = [this, alive](AdManager::InterstitialResult) {
        if (auto a = alive.lock(); a && *a) _adReturn = true;
    };
    AdManager::Instance().ShowInterstitialAd(scene, done, done);
    // The condition reads this object, so the token has to end the wait before the session is
    // destroyed.
    std::function<bool()> returned = [this] { return _adReturn; };
    engine::Task<> wait = engine::WaitUntil(std::move(returned), token);
    co_await wait;
}

// ---- Queries ----

LevelManager::WordMap* LevelManager::GetWordMap() const { return _levelRuntimeData ? &_levelRuntimeData->GetWordMap() : nullptr; }

std::string LevelManager::CurrentLevelVersion() const { return _levelRuntimeData ? _levelRuntimeData->CurrentLevelVersion() : std::string(); }

int LevelManager::SearchType() const { return _levelRuntimeData ? static_cast<int>(_levelRuntimeData->GetWordMap().SearchType) : 0; }

int LevelManager::WordMapID() const { return _levelRuntimeData ? _levelRuntimeData->GetWordMap().ID : 0; }

bool LevelManager::IsTwisterLevel() const { return _levelRuntimeData && _levelRuntimeData->GetWordMap().IsTwisterType(); }

bool LevelManager::IsNewLevel() const { return _levelRuntimeData && _levelRuntimeData->IsNewLevel(); }

std::vector<LevelManager::WordLine> LevelManager::GetFoundAnswerLines() const {
    return _levelRuntimeData ? _levelRuntimeData->GetFoundAnswerLines() : std::vector<WordLine>{};
}

std::vector<LevelManager::WordLine> LevelManager::GetHintAnswerLines() const {
    return _levelRuntimeData ? _levelRuntimeData->GetHintAnswerLines() : std::vector<WordLine>{};
}

std::vector<int> LevelManager::GetFanCharIndexes() const {
    return _levelRuntimeData ? _levelRuntimeData->GetFanCharIndexes() : std::vector<int>{};
}

std::vector<std::string> LevelManager::GetFoundBonusWord() const {
    return _levelRuntimeData ? _levelRuntimeData->GetFoundBonusWord() : std::vector<std::string>{};
}

bool LevelManager::HasAnyPromptWordToHint() const { return _levelRuntimeData && _levelRuntimeData->HasAnyPromptWordToHint(); }

bool LevelManager::HasAnyConfusedWordCharToFan() const { return _levelRuntimeData && _levelRuntimeData->HasAnyConfusedWordCharToFan(); }

LevelManager::LineColor LevelManager::GetHighlightColor() const { return _levelRuntimeData ? _levelRuntimeData->GetHighlightColor() : LineColor{}; }

bool LevelManager::ShouldShowCelebrationWord(int length) const {
    return _levelRuntimeData && _levelRuntimeData->ShouldShowCelebrationWord(length);
}

std::string LevelManager::GetCelebrationWord() { return _levelRuntimeData ? _levelRuntimeData->GetCelebrationWord() : std::string(); }

bool LevelManager::IsWordBoardReversed() const { return _levelRuntimeData && _levelRuntimeData->IsWordBoardReversed(); }

const std::string* LevelManager::GetPromptWordByAnswerLine(const WordLine& line) const {
    if (!_levelRuntimeData) return nullptr;
    return _levelRuntimeData->GetWordMap().GetPromptWordByWordLine(line);
}

std::string LevelManager::GetAnswerWordByAnswerLine(const WordLine& line) const {
    return _levelRuntimeData ? _levelRuntimeData->GetWordMap().GetMapCharsByWordLine(line) : std::string();
}

bool LevelManager::IsHiddenWord(const std::string& word) const { return _levelRuntimeData && _levelRuntimeData->GetWordMap().IsHiddenWord(word); }

bool LevelManager::HasHiddenWord() const { return _levelRuntimeData && !_levelRuntimeData->GetWordMap().HiddenWords.empty(); }

// Counts the lines whose prompt word is hidden and which are not yet found. With two hidden words,
// one of them found, and three ordinary words, the result is 1.
int LevelManager::GetRemainHiddenWordCount() const {
    if (!_levelRuntimeData) return 0;
    const auto& map = _levelRuntimeData->GetWordMap();
    int remain = 0;
    for (std::size_t i = 0; i < map.Lines.size(); ++i) {
        // A line without a prompt word is passed over.
        auto prompt = map.GetPromptWordByWordLineIndex(static_cast<int>(i));
        if (prompt && map.IsHiddenWord(*prompt) && !_levelRuntimeData->IsFoundLine(map.Lines[i])) ++remain;
    }
    return remain;
}

std::optional<LevelManager::PromptAreaSetRow> LevelManager::GetRealCustomFontConfig() const {
    return _levelRuntimeData ? _levelRuntimeData->PromptAreaSet() : std::nullopt;
}

bool LevelManager::IsAllAnswerWordFound() const { return _levelRuntimeData && _levelRuntimeData->IsAllAnswerWordFound(); }

bool LevelManager::IsTravelKeyAnswerWord(const WordLine& line) const {
    return _levelRuntimeData && _levelRuntimeData->IsTravelKeyAnswerWord(line);
}

int LevelManager::GetTravelKeyCountInLevel() const { return _levelRuntimeData ? _levelRuntimeData->GetTravelKeyCountInLevel() : 0; }

int LevelManager::GetFoundTravelKeyCountInLevel() const {
    return _levelRuntimeData ? _levelRuntimeData->GetFoundTravelKeyCountInLevel() : 0;
}

std::vector<std::string> LevelManager::GetTravelKeyWords() const {
    return _levelRuntimeData ? _levelRuntimeData->GetTravelKeyWords() : std::vector<std::string>{};
}

std::optional<std::vector<std::string>> LevelManager::GetFoundPromptWords() const {
    if (!_levelRuntimeData || _levelRuntimeData->GetFoundAnswerLines().empty()) return std::nullopt;
    std::vector<std::string> words;
    for (const auto& line : _levelRuntimeData->GetFoundAnswerLines()) {
        auto prompt = _levelRuntimeData->GetWordMap().GetPromptWordByWordLine(line);
        // A line without a prompt word adds an empty string, so each position still matches the
        // found line at the same index.
        words.push_back(prompt ? *prompt : std::string());
    }
    return words;
}

std::pair<std::optional<std::vector<std::string>>, std::optional<std::vector<LevelManager::LineColor>>> LevelManager::GetHintPromptWords() const {
    if (!_levelRuntimeData || _levelRuntimeData->GetHintAnswerLines().empty()) return {std::nullopt, std::nullopt};
    std::vector<std::string> words;
    std::vector<LineColor> colors;
    for (const auto& line : _levelRuntimeData->GetHintAnswerLines()) {
        const std::string* prompt = _levelRuntimeData->GetWordMap().GetPromptWordByWordLine(line);
        words.push_back(prompt ? *prompt : std::string());
        // Words and colours are added in pairs, so the same index in both lists describes the same
        // hinted line.
        colors.push_back(line.Color);
    }
    return {std::move(words), std::move(colors)};
}

// ---- Boosters ----

float LevelManager::SearchTimeForReport() const {
    return _levelRuntimeData ? _levelRuntimeData->SearchTimeForCurrentTargetWord() : 0.0f;
}

std::optional<std::pair<LevelManager::WordLine, std::string>> LevelManager::FindOnePromptWordForHint(const std::string& scene) {
    if (!_levelRuntimeData) return std::nullopt;
    auto hinted = _levelRuntimeData->FindOnePromptWordForHint();
    // Only a hint that found a word counts as an item use; the caller's scene names where it was
    // used.
    if (hinted) BiReport::Instance().ReportItemUse(scene, SearchTimeForReport());
    return hinted;
}

std::vector<int> LevelManager::FindHalfConfusedWordChars() {
    if (!_levelRuntimeData) return {};
    auto cells = _levelRuntimeData->FindHalfConfusedWordChars();
    // As with hints, a fan that finds no cells is not reported.
    if (!cells.empty()) BiReport::Instance().ReportItemUse("fan", SearchTimeForReport());
    return cells;
}

void LevelManager::ReverseWordBoard() {
    if (!_levelRuntimeData) return;
    _levelRuntimeData->ReverseWordBoard();
    BiReport::Instance().ReportItemUse("rotate", SearchTimeForReport());
}

// Tells whether travel keys are available here, and may unlock them as a side effect. A player
// already holding the full number gets false even when unlocked. An existing unlock is accepted
// before the new-level test, so replays qualify too.
bool LevelManager::CheckTravelKeyCanUnlock(bool isNewLevel) {
    if (!ABTestManager::Instance().IsMegaTest() || _levelMode != ::LevelMode::Classic) return false;
    auto& user = DataCenter::Instance().UserData();
    if (user.TotalTravelKeys >= GameConfig::MegaTravelKeyCount) return false;
    if (user.IsMegaUnlock) return true;
    if (!isNewLevel) return false;
    if (_levelID < GameConfig::MegaUnlockLevel) return false;
    // A first unlock also waits until this level's tutorial has been done, so the same level can
    // give false before it and true after it.
    if (!LevelGuide().HasBeenGuided(ILevelGuide::GuideType::Level, _levelID, _levelMode)) return false;
    // Recorded on the user, so later calls return at the IsMegaUnlock check and skip the level
    // conditions.
    user.SetMegaUnlock(true);
    return true;
}
