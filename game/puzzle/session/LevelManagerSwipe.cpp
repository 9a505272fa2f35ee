// Judging of one finished swipe: answer, bonus word, near miss, repeat or
// invalid, in that precedence.
#include <cctype>

#include "engine/core/Time.h"
#include "game/data/config/EffectManager.h"
#include "game/data/config/ConfigTables.h"
#include "game/data/DataCenter.h"
#include "game/features/ActivityManager.h"
#include "game/features/DailyTaskMgr.h"
#include "game/features/WordBrainMgr.h"
#include "game/puzzle/session/LevelManager.h"
#include "game/services/ABTestManager.h"
#include "game/services/BiReport.h"

namespace {

bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

bool StartsWithIgnoreCase(const std::string& text, const std::string& prefix) {
    return prefix.size() <= text.size() && EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

std::string ToUpper(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

void LevelManager::OnSearchWordFinishEvent(WordLine& searchLine, const std::string& searchWord) {
    if (!_levelRuntimeData) return;
    auto& runtime = *_levelRuntimeData;
    auto& map = runtime.GetWordMap();
    auto& bi = BiReport::Instance();

    runtime.AddSwipeTimes();
    _searchLineTime = engine::Time::RealtimeSinceStartup() - _searchLineBeginTime;

    const int answerIndex = map.GetWordLineIndexByMapPositionPair(searchLine.EndPoint1, searchLine.EndPoint2);
    WordLine* answerLine = answerIndex >= 0 ? &map.Lines[static_cast<std::size_t>(answerIndex)] : nullptr;
    if (answerLine != nullptr && !runtime.IsFoundLine(searchLine)) {
        FoundAnswer(searchLine, searchWord, *answerLine);
        runtime.AdvanceColorSequenceIndex();
        return;
    }

    bool isAnswerWord = false;
    for (const auto& answer : map.AnswerWords) {
        if (EqualsIgnoreCase(answer, searchWord)) {
            isAnswerWord = true;
            break;
        }
    }
    const bool isLexiconWord = GameFramework::Config::ConfigTables::Instance().BonusWordDictionary().Contains(searchWord);
    if (isLexiconWord && !isAnswerWord) {
        if (_levelMode == ::LevelMode::Classic && _levelID == 1) {
            Invalid(searchLine, searchWord);
        } else if (runtime.IsFoundBonusWord(searchWord)) {
            SearchWordFailEvent.Invoke(searchLine, searchWord, true, true);
            bi.ReportRepeatWordSwipe(searchWord, searchLine);
        } else {
            runtime.AddFoundBonusWord(searchWord);
            DataCenter::Instance().AddBonusScore(1, -1, false);
            bi.ReportBonusWordSwipe(searchWord, searchLine);
            SearchBonusWordSucceedEvent.Invoke(searchLine, searchWord);
        }
        runtime.AdvanceColorSequenceIndex();
        return;
    }

    // A quick swipe that overshot an unfound answer by one letter.
    if (static_cast<int>(ABTestManager::Instance().GetExperimentGroup("link_test")) == 2 &&
        _searchLineTime <= EffectManager::Instance().Profile().DrawLine_FinishTimeThreshold) {
        for (std::size_t i = 0; i < map.AnswerWords.size() && i < map.Lines.size(); ++i) {
            const auto& answer = map.AnswerWords[i];
            if (answer.size() + 1 != searchWord.size() || !StartsWithIgnoreCase(searchWord, answer)) continue;
            if (runtime.IsFoundLine(map.Lines[i])) continue;
            WordLine nearLine(map.Lines[i].EndPoint1, map.Lines[i].EndPoint2);
            FoundAnswer(nearLine, ToUpper(answer), map.Lines[i]);
            runtime.AdvanceColorSequenceIndex();
            return;
        }
    }

    if (answerLine != nullptr && answerLine->Equals(&searchLine)) {
        bi.ReportRepeatWordSwipe(searchWord, searchLine);
        SearchWordFailEvent.Invoke(searchLine, searchWord, false, true);
        runtime.AdvanceColorSequenceIndex();
        return;
    }

    Invalid(searchLine, searchWord);
    runtime.AdvanceColorSequenceIndex();
}

void LevelManager::Invalid(const WordLine& searchLine, const std::string& searchWord) {
    _levelRuntimeData->AddInvalidSwipeTimes();
    BiReport::Instance().ReportInvalidSwipe(searchWord, searchLine);
    SearchWordFailEvent.Invoke(searchLine, searchWord, false, false);
}

void LevelManager::FoundAnswer(WordLine& searchLine, const std::string& searchWord, WordLine& answerLine) {
    auto& runtime = *_levelRuntimeData;
    auto& map = runtime.GetWordMap();
    const bool same = searchLine.Equals(&answerLine);
    const WordLine* hintLine = runtime.FindHintLine(searchLine);
    const bool hinted = hintLine != nullptr;

    const LineColor color = same && hinted ? runtime.GetFinishedHighlightColorByIndex(runtime.GetHintColorIndexOf(*hintLine))
                                                 : runtime.GetFinishedHighlightColor();
    searchLine.Color = color;
    answerLine.Color = color;
    runtime.AddFoundAnswerLine(answerLine, hinted);

    auto prompt = map.GetPromptWordByWordLine(answerLine);
    const bool hidden = !hinted && prompt && map.IsHiddenWord(*prompt);
    BiReport::Instance().ReportTargetWordSwipe(searchWord, searchLine, !same, runtime.SearchTimeForCurrentTargetWord(), hidden);
    runtime.ResetSearchTimeForCurrentTargetWord();
    const std::string answerWord = same ? searchWord : map.GetMapCharsByWordLine(answerLine);
    SearchAnswerWordSucceedEvent.Invoke(searchLine, searchWord, answerLine, answerWord, hinted);
    runtime.UseCurrentColorSequenceIndex();

    auto& activity = ActivityManager::Instance();
    if (activity.IsDailyTaskActive() && activity.DailyTask() != nullptr) {
        activity.DailyTask()->AddProgress(DailyTaskType::TargetWords, 1);
    }
    if (activity.IsWordBrainActive() && _levelMode == ::LevelMode::Classic && activity.WordBrain() != nullptr) {
        activity.WordBrain()->AddScore(1);
    }
    if (runtime.GetFoundAnswerLines().size() >= map.AnswerWords.size()) PassLevel().Forget();
}
