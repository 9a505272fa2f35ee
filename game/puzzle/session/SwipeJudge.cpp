/*
 * Decides what one finished swipe counts as by testing it against the map's lines, its answer
 * words and the bonus lexicon, the first match winning. The answer test goes by the swipe's end
 * points, while the bonus and near-miss tests go by the spelled word. A line already found is not
 * settled at once: it runs through the word tests first and is called a repeat only if none of
 * them claims it.
 */
#include "game/puzzle/session/SwipeJudge.h"

#include <string_view>
#include <utility>

#include "engine/core/Utf8.h"

using Gridquest::LevelDataStructure::WordLine;
using Gridquest::LevelDataStructure::WordMap;

namespace {

SwipeVerdict Verdict(SwipeResult result, int answerIndex = -1, std::string word = {}, bool hinted = false) {
    SwipeVerdict verdict;
    verdict.result = result;
    verdict.answerIndex = answerIndex;
    verdict.word = std::move(word);
    verdict.hinted = hinted;
    return verdict;
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    return prefix.size() <= text.size() && engine::Utf8::EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace

SwipeVerdict JudgeSwipe(const WordMap& map, const ISwipeState& state, const GameFramework::Config::BonusWordLexicon& lexicon,
                        const SwipeOptions& options, const WordLine& searchLine, const std::string& searchWord) {
    const int answerIndex = map.GetWordLineIndexByMapPositionPair(searchLine.EndPoint1, searchLine.EndPoint2);
    const WordLine* answerLine = answerIndex >= 0 ? &map.Lines[static_cast<std::size_t>(answerIndex)] : nullptr;
    if (answerLine != nullptr && !state.IsFoundLine(searchLine)) {
        return Verdict(SwipeResult::Answer, answerIndex, {}, state.FindHintLine(searchLine) != nullptr);
    }

    bool isAnswerWord = false;
    // A lexicon word that is also an answer must not earn a bonus. Spelled away from its own line,
    // it passes the block below and ends as a near miss or as invalid.
    for (const auto& answer : map.AnswerWords) {
        if (engine::Utf8::EqualsIgnoreCase(answer, searchWord)) {
            isAnswerWord = true;
            break;
        }
    }
    if (lexicon.Contains(searchWord) && !isAnswerWord) {
        if (options.lexiconWordsInvalid) return Verdict(SwipeResult::Invalid);
        if (state.IsFoundBonusWord(searchWord)) return Verdict(SwipeResult::RepeatBonusWord);
        return Verdict(SwipeResult::BonusWord);
    }

    if (options.nearMiss) {
        for (std::size_t i = 0; i < map.AnswerWords.size() && i < map.Lines.size(); ++i) {
            const auto& answer = map.AnswerWords[i];
            // With the answer CAT, the swipe CATS fits: 3 + 1 is 4 and the first three letters
            // agree. XCAT has the right length but fails the prefix test.
            if (answer.size() + 1 != searchWord.size() || !StartsWithIgnoreCase(searchWord, answer)) continue;
            if (state.IsFoundLine(map.Lines[i])) continue;
            const WordLine nearLine(map.Lines[i].EndPoint1, map.Lines[i].EndPoint2);
            return Verdict(SwipeResult::NearMiss, static_cast<int>(i), engine::Utf8::ToUpper(answer), state.FindHintLine(nearLine) != nullptr);
        }
    }

    if (answerLine != nullptr && answerLine->Equals(&searchLine)) return Verdict(SwipeResult::RepeatAnswer, answerIndex);
    return Verdict(SwipeResult::Invalid);
}
