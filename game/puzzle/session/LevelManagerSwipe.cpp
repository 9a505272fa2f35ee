// Judging of one finished swipe, then its effects in the judged precedence:
// answer, bonus word, near miss, repeat or invalid.
#include "engine/core/Time.h"
#include "game/data/config/EffectManager.h"
#include "game/data/config/ConfigTables.h"
#include "game/data/DataCenter.h"
#include "game/puzzle/session/ILevelActivities.h"
#include "game/puzzle/session/LevelManager.h"
#include "game/services/ABTestManager.h"
#include "game/services/BiReport.h"

// Runs one finished swipe: count it, time it, have JudgeSwipe classify it, apply the effects of
// that one verdict, then move the colour on. The verdict is also returned to the caller. With no
// level loaded it returns a default verdict and counts nothing.
SwipeVerdict LevelManager::OnSearchWordFinishEvent(WordLine& searchLine, const std::string& searchWord) {
    if (!_levelRuntimeData) return {};
    auto& runtime = *_levelRuntimeData;
    auto& map = runtime.GetWordMap();
    auto& bi = BiReport::Instance();

    // Counted before judging, so failed swipes are included; Invalid then adds to a second counter
    // for its own share.
    runtime.AddSwipeTimes();
    _searchLineTime = engine::Time::RealtimeSinceStartup() - _searchLineBeginTime;

    SwipeOptions options;
    options.lexiconWordsInvalid = _levelMode == ::LevelMode::Classic && _levelID == 1;
    // A near miss needs both experiment group 2 and a swipe that took no longer than the
    // threshold, so the swipe time must be computed first.
    options.nearMiss = static_cast<int>(ABTestManager::Instance().GetExperimentGroup("link_test")) == 2 &&
                       _searchLineTime <= EffectManager::Instance().Profile().DrawLine_FinishTimeThreshold;
    const auto& lexicon = GameFramework::Config::ConfigTables::Instance().BonusWordDictionary();
    const SwipeVerdict verdict = JudgeSwipe(map, runtime, lexicon, options, searchLine, searchWord);

    switch (verdict.result) {
        case SwipeResult::Answer:
            // answerIndex is used as an index only for Answer and NearMiss, where it has to name
            // an entry of map.Lines.
            FoundAnswer(searchLine, searchWord, map.Lines[static_cast<std::size_t>(verdict.answerIndex)]);
            break;
        case SwipeResult::NearMiss: {
            WordLine& answerLine = map.Lines[static_cast<std::size_t>(verdict.answerIndex)];
            // The events and the report get a line with the answer's own end points, not the one
            // drawn. FoundAnswer colours this local line, so the caller's searchLine stays
            // unchanged.
            WordLine nearLine(answerLine.EndPoint1, answerLine.EndPoint2);
            FoundAnswer(nearLine, verdict.word, answerLine);
            break;
        }
        case SwipeResult::RepeatBonusWord:
            // The two flags mean bonus word and repeat: true, true here, false, true for a
            // repeated answer and false, false for an invalid swipe.
            SearchWordFailEvent.Invoke(searchLine, searchWord, true, true);
            bi.ReportRepeatWordSwipe(searchWord, searchLine);
            break;
        case SwipeResult::BonusWord:
            // Stored before the success event fires, so listeners that read the found bonus words
            // already see this one.
            runtime.AddFoundBonusWord(searchWord);
            DataCenter::Instance().AddBonusScore(1, -1, false);
            bi.ReportBonusWordSwipe(searchWord, searchLine);
            SearchBonusWordSucceedEvent.Invoke(searchLine, searchWord);
            break;
        case SwipeResult::RepeatAnswer:
            bi.ReportRepeatWordSwipe(searchWord, searchLine);
            SearchWordFailEvent.Invoke(searchLine, searchWord, false, true);
            break;
        case SwipeResult::Invalid:
        case SwipeResult::None:
            Invalid(searchLine, searchWord);
            break;
    }
    // Must follow the switch, because FoundAnswer colours with the current index and marks it
    // used. It also runs after failed swipes.
    runtime.AdvanceColorSequenceIndex();
    return verdict;
}

void LevelManager::Invalid(const WordLine& searchLine, const std::string& searchWord) {
    _levelRuntimeData->AddInvalidSwipeTimes();
    BiReport::Instance().ReportInvalidSwipe(searchWord, searchLine);
    SearchWordFailEvent.Invoke(searchLine, searchWord, false, false);
}

// Colours and records the line, reports it, raises the success event, then credits activities and
// checks for the end of the level.
void LevelManager::FoundAnswer(WordLine& searchLine, const std::string& searchWord, WordLine& answerLine) {
    auto& runtime = *_levelRuntimeData;
    auto& map = runtime.GetWordMap();
    const bool same = searchLine.Equals(&answerLine);
    // This points into the runtime's hint list, from which AddFoundAnswerLine erases, so later
    // steps use only the hinted flag.
    const WordLine* hintLine = runtime.FindHintLine(searchLine);
    const bool hinted = hintLine != nullptr;

    // A hinted line keeps the colour position of its hint: hinted at position 2 while the sequence
    // stands at 5, it finishes in colour 2.
    const LineColor color = same && hinted ? runtime.GetFinishedHighlightColorByIndex(runtime.GetHintColorIndexOf(*hintLine))
                                                 : runtime.GetFinishedHighlightColor();
    searchLine.Color = color;
    // Set before AddFoundAnswerLine, which stores a copy of the line with its colour.
    answerLine.Color = color;
    runtime.AddFoundAnswerLine(answerLine, hinted);

    auto prompt = map.GetPromptWordByWordLine(answerLine);
    const bool hidden = !hinted && prompt && map.IsHiddenWord(*prompt);
    BiReport::Instance().ReportTargetWordSwipe(searchWord, searchLine, !same, runtime.SearchTimeForCurrentTargetWord(), hidden);
    // Reset only after the report above has read the time, so the next answer is timed from zero.
    runtime.ResetSearchTimeForCurrentTargetWord();
    const std::string answerWord = same ? searchWord : map.GetMapCharsByWordLine(answerLine);
    SearchAnswerWordSucceedEvent.Invoke(searchLine, searchWord, answerLine, answerWord, hinted);
    runtime.UseCurrentColorSequenceIndex();

    auto& activity = LevelActivities();
    if (activity.IsDailyTaskActive() && activity.DailyTask() != nullptr) {
        activity.DailyTask()->AddProgress(DailyTaskType::TargetWords, 1);
    }
    if (activity.IsWordBrainActive() && _levelMode == ::LevelMode::Classic && activity.WordBrain() != nullptr) {
        activity.WordBrain()->AddScore(1);
    }
    // The answer added above is already counted here, so the last one found ends the level.
    if (runtime.GetFoundAnswerLines().size() >= map.AnswerWords.size()) PassLevel().Forget();
}
