/*
 * Plays levels through LevelManager and checks what swipes, hints, board tools and pop-ups leave
 * behind. Enter starts a level, Listen subscribes to that level's events, and Swipe passes in a
 * line with its word; the outcome is read from events_, the records in DataCenter, reports_ and
 * the mediation's call list. DataCenter outlives a level, so a test can leave with ExitLevel,
 * enter again and find its progress. Tests that enter a level above 1 call PassPlayerTo first, and
 * Listen has to follow Enter. The last answer puts a level at Finish, and RunUntilSettle carries
 * it on to Settle.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/LevelFixture.h"
#include "game/data/records/ClassicLevelData.h"
#include "game/data/records/DailyChallengeData.h"
#include "game/data/records/GuideSaveData.h"
#include "game/data/records/UserData.h"
#include "game/features/UIBonusWordView.h"
#include "game/features/UIDailyView.h"
#include "game/features/UIWinningStreakView.h"
#include "game/puzzle/board/WordBoardLayoutMetricsData.h"
#include "game/screens/UILevelMainView.h"
#include "game/screens/UISettleView.h"
#include "game/services/ABTestManager.h"
#include "game/services/UIAdCoinView.h"
#include "game/common/Wired.h"
#include "game/puzzle/session/IAnswerWordTip.h"
#include "mediation/api/VesmerMediation.h"

namespace {

using qmtest::LevelFixture;
using WordLine = LevelManager::WordLine;
using LineColor = LevelManager::LineColor;
using Plinthar::ExperimentGroup;

std::string Lower(std::string s) {
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char can hold outside ASCII.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Reverse(std::string s) {
    std::reverse(s.begin(), s.end());
    return s;
}

class LevelManagerTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        events_.clear();
        // Every request reaches the mediation, none held back by the cool-down.
        AdManager::Instance().SetInterstitialCD(0.0f);
    }

    // The interstitial scenes the mediation was asked for, oldest first.
    static std::vector<std::string> InterstitialScenes() {
        std::vector<std::string> scenes;
        // A request is listed whether or not an ad could be shown, so a test may check scenes
        // while no ad is ready. Calls of other ad kinds or other actions are filtered out by the
        // two names.
        for (const auto& c : Tarnwick::Api::VesmerMediation::Instance().CallsOf("interstitial", "Trigger")) scenes.push_back(c.Scene);
        return scenes;
    }

    // Records the level's swipe events in the order they are raised.
    void Listen(LevelManager& level) {
        // The handlers capture the fixture and stay with this one level, so a test that enters a
        // second level has to call Listen again to record it. An answer reads "answer", the swiped
        // word, then the word the grid holds: a backwards CAT gives "answer TAC CAT", with "
        // hinted" added when a hint had marked it.
        level.SearchAnswerWordSucceedEvent.Add([this](const WordLine& search, const std::string& word, const WordLine&,
                                                      const std::string& answer, bool hinted) {
            events_.push_back("answer " + word + " " + answer + (hinted ? " hinted" : ""));
            // Bonus and failed swipes leave this colour alone, so it stays that of the latest
            // answer.
            lastColor_ = search.Color;
        });
        level.SearchBonusWordSucceedEvent.Add([this](const WordLine&, const std::string& word) { events_.push_back("bonus " + word); });
        level.SearchWordFailEvent.Add([this](const WordLine&, const std::string& word, bool isBonus, bool isRepeat) {
            // isRepeat is looked at first, and isBonus matters only when it is true. A word found
            // before becomes "repeat-bonus " or "repeat "; with isRepeat false the text is
            // "invalid " whatever isBonus says.
            events_.push_back(std::string(isRepeat ? (isBonus ? "repeat-bonus " : "repeat ") : "invalid ") + word);
        });
    }

    static bool IsAnswer(const WordMap& map, const std::string& word) {
        for (const auto& a : map.AnswerWords) {
            // Both sides are lowered, so the lower-case candidates of BonusWordFor also match an
            // answer stored in capitals.
            if (Lower(a) == Lower(word)) return true;
        }
        return false;
    }

    // A lexicon word that is none of the map's answers.
    static std::string BonusWordFor(const WordMap& map) {
        const auto& lexicon = GameFramework::Config::ConfigTables::Instance().BonusWordDictionary();
        // The first candidate that passes both tests wins, so the same map and lexicon give the
        // same word in each run. The answer check matters because a map may hold one of these
        // words itself, and the tests need a word that can only count as a bonus.
        for (const char* w : {"table", "house", "river", "apple", "stone", "cloud", "bread", "garden", "window", "yellow"}) {
            if (lexicon.Contains(w) && !IsAnswer(map, w)) return w;
        }
        // The ASSERT macros return without a value and cannot be used in a function that returns a
        // string. This marks the test as failed and lets it go on with an empty word.
        ADD_FAILURE() << "no bonus word found";
        return {};
    }

    // A two-cell line along the top row that lies on no answer line.
    static WordLine NonAnswerLine(const WordMap& map) {
        for (int y = 0; y < map.Row; ++y) {
            // The bound keeps the second end on the board: with 5 columns x runs from 0 to 2, and
            // the last line tried in a row spans columns 2 to 4. The letters under the line do not
            // matter, since the tests hand Swipe a word of their own along with it.
            for (int x = 0; x + 2 < map.Column; ++x) {
                WordLine line({x, y}, {x + 2, y});
                if (!map.ContainWordLine(line)) return line;
            }
        }
        ADD_FAILURE() << "every row segment is an answer";
        return {};
    }

    void PassPlayerTo(int passedClassicLevelID) {
        // The argument is the last level passed, not the one to play: 1 goes with Enter(2), and 11
        // with Enter(12).
        DataCenter::Instance().PassClassicLevel(passedClassicLevelID);
    }

    std::vector<std::string> events_;
    LineColor lastColor_{};
};

// One shipped classic level from the first swipe to the settle screen, with
// answers (forwards and backwards), bonus, repeated and invalid swipes.
TEST_F(LevelManagerTest, PlaysAShippedClassicLevelFromFirstSwipeToSettle) {
    PassPlayerTo(1);
    auto& level = Enter(2);
    Listen(level);
    const WordMap& map = *level.GetWordMap();
    // The loop further down starts at the second line and swipes it backwards, so a map with one
    // line would leave that direction untested.
    ASSERT_GE(map.Lines.size(), 2u);
    const std::string bonus = BonusWordFor(map);
    const WordLine other = NonAnswerLine(map);
    const auto& first = map.Lines[0];
    const std::string firstWord = map.GetMapCharsByWordLine(first);

    // Five swipes cover the five outcomes in turn. The order counts: the second bonus swipe and
    // the second answer swipe are repeats only because the same word was accepted before them.
    Swipe(level, WordLine(first.EndPoint1, first.EndPoint2), firstWord);
    Swipe(level, other, bonus);
    Swipe(level, other, bonus);
    Swipe(level, WordLine(first.EndPoint1, first.EndPoint2), firstWord);
    Swipe(level, other, "QZXW");
    std::vector<std::string> expected = {"answer " + firstWord + " " + firstWord, "bonus " + bonus, "repeat-bonus " + bonus,
                                         "repeat " + firstWord, "invalid QZXW"};
    for (std::size_t i = 1; i < map.Lines.size(); ++i) {
        const auto& line = map.Lines[i];
        const std::string word = map.GetMapCharsByWordLine(line);
        if (i % 2 == 1) {
            // Backwards: the event names the grid's letters along the answer line.
            const std::string backwards = Reverse(word);
            Swipe(level, Reversed(line), backwards);
            expected.push_back("answer " + backwards + " " + word);
        } else {
            Swipe(level, WordLine(line.EndPoint1, line.EndPoint2), word);
            expected.push_back("answer " + word + " " + word);
        }
    }
    EXPECT_EQ(events_, expected);
    // The last answer moves the level to Finish at once, within the swipe. Settle comes later,
    // after the closing steps that RunUntilSettle plays out.
    EXPECT_EQ(level.LevelStatus(), LevelStatus::Finish);

    RunUntilSettle(level);
    ASSERT_EQ(level.LevelStatus(), LevelStatus::Settle);
    auto settle = manager_->GetWindow<UISettle>();
    ASSERT_NE(settle, nullptr);
    // The glow of the settle view narrows the lines of the small grids.
    const float factor = map.Row == 4 && map.Column == 4 ? 0.8125f : map.Row == 5 && map.Column == 5 ? 0.9f : 1.0f;
    // The board's lines are as thick as its hotspots.
    const float lineWidth = WordBoardLayoutMetricsData::CreateLayoutMetricsData(map.Row, map.Column).HotpotSize;
    // A line width of 100 would give a glow of 81.25 on a 4 x 4 board and 90 on a 5 x 5 board;
    // other sizes, uneven ones included, keep 100.
    EXPECT_FLOAT_EQ(settle->GlowWidth, lineWidth * factor);
    EXPECT_EQ(DataCenter::Instance().UserData().PassedClassicLevelID, 2);
    const auto& saved = DataCenter::Instance().ClassicLevelData();
    // Repeats and failures count as swipes too. With 6 lines there are 5 opening swipes and 5 in
    // the loop, 10 in all, which is 6 + 4. Of these the nonsense word alone is invalid; the two
    // repeats are not.
    EXPECT_EQ(saved.TotalSwipeTimes, static_cast<int>(map.Lines.size()) + 4);
    EXPECT_EQ(saved.InvalidSwipeTimes, 1);

    // Reports follow the swipes, then the win.
    std::vector<std::string> swipes;
    for (const auto& r : reports_) {
        // Other reports may come in between, so the list is cut down to the swipe reports and the
        // win before the order is compared.
        if (r.find("swipe") != std::string::npos || r == "game_win") swipes.push_back(r);
    }
    // A repeated bonus word and a repeated answer share one report name, although their events
    // differ.
    std::vector<std::string> expectedReports = {"target_word_swipe", "bonus_word_swipe", "repeat_word_swipe", "repeat_word_swipe",
                                                "invalid_swipe"};
    for (std::size_t i = 1; i < map.Lines.size(); ++i) expectedReports.push_back("target_word_swipe");
    expectedReports.push_back("game_win");
    EXPECT_EQ(swipes, expectedReports);
    // Levels up to 10 show no interstitial while the player is in the first ten.
    EXPECT_TRUE(InterstitialScenes().empty());
}

TEST_F(LevelManagerTest, ClassicLevelOneTreatsALexiconWordAsInvalid) {
    auto& level = Enter(1);
    Listen(level);
    const WordMap& map = *level.GetWordMap();
    const std::string bonus = BonusWordFor(map);
    // The same kind of swipe raises a bonus event in level 2. In level 1 it has to count as an
    // invalid swipe and must leave both the found words and the bonus score untouched.
    Swipe(level, NonAnswerLine(map), bonus);
    EXPECT_EQ(events_, std::vector<std::string>{"invalid " + bonus});
    EXPECT_TRUE(level.GetFoundBonusWord().empty());
    EXPECT_EQ(DataCenter::Instance().ClassicLevelData().InvalidSwipeTimes, 1);
    EXPECT_EQ(DataCenter::Instance().UserData().BonusScore, 0);
}

TEST_F(LevelManagerTest, NearMissCountsOnlyInLinkTestGroupBAndWithinTheThreshold) {
    struct Case {
        ExperimentGroup group;
        double seconds;
        bool counts;
    };
    // The threshold itself still counts: 0.05 and 0.1 seconds pass in group B, while 0.2 does not.
    // Groups A and C get a time that would pass in B, so there the group alone decides.
    for (const Case& c : {Case{ExperimentGroup::B, 0.05, true}, Case{ExperimentGroup::B, 0.1, true},
                          Case{ExperimentGroup::B, 0.2, false}, Case{ExperimentGroup::A, 0.05, false},
                          Case{ExperimentGroup::C, 0.05, false}}) {
        if (!servicesStarted_) StartServices();
        SCOPED_TRACE(testing::Message() << "group " << static_cast<int>(c.group) << ", " << c.seconds << " s");
        // The group is set before Enter, so the level is played under it from the start. The
        // services are started just above for the same reason, when they are not running yet.
        ABTestManager::Instance().SetExperimentGroup("link_test", c.group);
        PassPlayerTo(1);
        auto& level = Enter(2);
        events_.clear();
        Listen(level);
        const WordMap& map = *level.GetWordMap();
        const std::string answer = map.AnswerWords[0];
        // One letter too many makes the near miss: for the answer CAT the swipe reads "catq". When
        // it counts, the event names the answer in capitals twice, "answer CAT CAT", and the extra
        // letter is gone; when it does not, the swiped text comes back unchanged.
        const std::string overshoot = Lower(answer) + "q";
        Swipe(level, NonAnswerLine(map), overshoot, c.seconds);
        ASSERT_EQ(events_.size(), 1u);
        if (c.counts) {
            std::string upper = answer;
            for (auto& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            EXPECT_EQ(events_[0], "answer " + upper + " " + upper);
            ASSERT_EQ(level.GetFoundAnswerLines().size(), 1u);
            // The near miss was swiped along a line that is no answer, yet the line stored as
            // found is the answer's own.
            EXPECT_TRUE(WordLine::IsSameLine(level.GetFoundAnswerLines()[0], map.Lines[0]));
        } else {
            EXPECT_EQ(events_[0], "invalid " + overshoot);
            EXPECT_TRUE(level.GetFoundAnswerLines().empty());
        }
        GameApp::Instance().ExitLevel();
        // Without the reset the next case would resume this level with its answer already found,
        // and could not judge the near miss on a fresh board.
        DataCenter::Instance().ClassicLevelData().Reset();
    }
}

TEST_F(LevelManagerTest, FoundAnswerAgainIsARepeatTheSameWayAndInvalidTheOtherUnlessABonusWord) {
    PassPlayerTo(1);
    auto& level = Enter(2);
    Listen(level);
    const WordMap& map = *level.GetWordMap();
    const auto& line = map.Lines[0];
    const std::string word = map.GetMapCharsByWordLine(line);
    const std::string bonus = BonusWordFor(map);
    // Direction decides what happens on a found line. The same way again is a repeat. Backwards,
    // the line no longer stands for its answer, so the word is judged like one from elsewhere on
    // the board: "QQ" plus the answer is invalid, and a lexicon word is a bonus.
    Swipe(level, WordLine(line.EndPoint1, line.EndPoint2), word);
    Swipe(level, WordLine(line.EndPoint1, line.EndPoint2), word);
    Swipe(level, Reversed(line), "QQ" + word);
    Swipe(level, Reversed(line), bonus);
    EXPECT_EQ(events_, (std::vector<std::string>{"answer " + word + " " + word, "repeat " + word, "invalid QQ" + word,
                                                 "bonus " + bonus}));
}

TEST_F(LevelManagerTest, AHintedAnswerTakesTheHintColourForwardsAndTheSequenceColourBackwards) {
    PassPlayerTo(1);
    auto& level = Enter(2);
    Listen(level);
    auto* runtime = level.RuntimeData();
    // Both hints are taken before any swipe, so entry 0 of the colour indexes belongs to the first
    // hint and entry 1 to the second.
    auto first = level.FindOnePromptWordForHint("hint");
    auto second = level.FindOnePromptWordForHint("hint");
    ASSERT_TRUE(first && second);
    const auto& hintIndexes = runtime->GetHintColorIndexes();
    ASSERT_EQ(hintIndexes.size(), 2u);
    // Copied as plain numbers before the swipes, so that changes to the runtime's list as hinted
    // answers are found cannot alter what is compared later.
    const int firstHintIndex = hintIndexes[0];
    const int secondHintIndex = hintIndexes[1];

    const WordMap& map = *level.GetWordMap();
    WordLine forwards = first->first;
    Swipe(level, WordLine(forwards.EndPoint1, forwards.EndPoint2), map.GetMapCharsByWordLine(forwards));
    EXPECT_EQ(lastColor_, runtime->GetFinishedHighlightColorByIndex(firstHintIndex));
    EXPECT_NE(events_.back().find(" hinted"), std::string::npos);

    // Read before the swipe, because this is the index the backwards answer should take. It must
    // differ from the second hint's index, or the two colour checks below could not tell which
    // rule was applied.
    const int sequenceIndex = runtime->CurrentColorSequenceIndex();
    EXPECT_NE(sequenceIndex, secondHintIndex);
    const WordLine& backLine = second->first;
    Swipe(level, Reversed(backLine), Reverse(map.GetMapCharsByWordLine(backLine)));
    EXPECT_EQ(lastColor_, runtime->GetFinishedHighlightColorByIndex(sequenceIndex));
    EXPECT_NE(lastColor_, runtime->GetFinishedHighlightColorByIndex(secondHintIndex));
    EXPECT_NE(events_.back().find(" hinted"), std::string::npos);
    // A hint is used up in either direction: the backwards swipe takes another colour, yet its
    // line leaves the list like the first one.
    EXPECT_TRUE(runtime->GetHintAnswerLines().empty());
}

TEST_F(LevelManagerTest, QuittingMidLevelAndStartingAgainResumesFoundLinesHintsAndBonusWords) {
    PassPlayerTo(1);
    std::vector<WordLine> found;
    std::string bonus;
    {
        auto& level = Enter(2);
        const WordMap& map = *level.GetWordMap();
        bonus = BonusWordFor(map);
        const auto& line = map.Lines[0];
        Swipe(level, WordLine(line.EndPoint1, line.EndPoint2), map.GetMapCharsByWordLine(line));
        Swipe(level, NonAnswerLine(map), bonus);
        ASSERT_TRUE(level.FindOnePromptWordForHint("hint"));
        level.ReverseWordBoard();
        // Copied out of the level, because ExitLevel ends it and the reference of this block must
        // not be used after that.
        found = level.GetFoundAnswerLines();
        // The map is in the record while the level is still being played, so a resume does not
        // depend on anything ExitLevel does.
        EXPECT_FALSE(DataCenter::Instance().ClassicLevelData().WordMap.value_or("").empty());
        GameApp::Instance().ExitLevel();
    }
    EXPECT_EQ(LevelManager::Instance(), nullptr);

    auto& level = Enter(2);
    ASSERT_EQ(level.GetFoundAnswerLines().size(), 1u);
    EXPECT_TRUE(WordLine::IsSameLine(level.GetFoundAnswerLines()[0], found[0]));
    // One answer was found and one hint taken, and each has to come back in its own list. The
    // board's turn is restored as well.
    EXPECT_EQ(level.GetHintAnswerLines().size(), 1u);
    EXPECT_EQ(level.GetFoundBonusWord(), std::vector<std::string>{bonus});
    EXPECT_TRUE(level.IsWordBoardReversed());
    EXPECT_NE(std::find(reports_.begin(), reports_.end(), "game_continue_from_saved_play"), reports_.end());
}

TEST_F(LevelManagerTest, ASavedBonusWordOutsideTheLexiconDropsItAndEveryWordAfterIt) {
    PassPlayerTo(1);
    std::string bonus;
    {
        auto& level = Enter(2);
        bonus = BonusWordFor(*level.GetWordMap());
        GameApp::Instance().ExitLevel();
    }
    auto& saved = DataCenter::Instance().ClassicLevelData();
    // Loading stops at the first word the lexicon does not know. Of these three words one
    // survives: "qzxwv" is dropped, and "apple" goes with it for standing behind it. The record is
    // changed between two visits because it is read on entering.
    saved.FoundBonusWords = {bonus, "qzxwv", "apple"};
    auto& level = Enter(2);
    EXPECT_EQ(level.GetFoundBonusWord(), std::vector<std::string>{bonus});
}

TEST_F(LevelManagerTest, ASecondPassWhileFinishingDoesNothing) {
    PassPlayerTo(1);
    auto& level = Enter(2);
    const WordMap& map = *level.GetWordMap();
    for (const auto& line : map.Lines) Swipe(level, WordLine(line.EndPoint1, line.EndPoint2), map.GetMapCharsByWordLine(line));
    ASSERT_EQ(level.LevelStatus(), LevelStatus::Finish);
    // The last swipe has already begun the pass, so this call is the second one. It must neither
    // move the status nor start a second ending, which the single "game_win" report confirms.
    level.PassLevel().Forget();
    EXPECT_EQ(level.LevelStatus(), LevelStatus::Finish);
    RunUntilSettle(level);
    EXPECT_EQ(level.LevelStatus(), LevelStatus::Settle);
    EXPECT_EQ(std::count(reports_.begin(), reports_.end(), "game_win"), 1);
}

TEST_F(LevelManagerTest, HintsComeInTheLevelsOwnOrderUntilNoneIsLeft) {
    PassPlayerTo(1);
    auto& level = Enter(2);
    const WordMap& map = *level.GetWordMap();
    const auto& line0 = map.Lines[0];
    Swipe(level, WordLine(line0.EndPoint1, line0.EndPoint2), map.GetMapCharsByWordLine(line0));
    std::vector<WordLine> hinted;
    // A call that finds nothing returns an empty optional and ends the loop. With 6 lines and one
    // found by swiping, 5 hints follow. The last, empty call adds neither to the saved hint count
    // nor to the "item_use" reports, so both stay at 5.
    while (auto hint = level.FindOnePromptWordForHint("hint")) {
        EXPECT_FALSE(WordLine::IsSameLine(hint->first, line0));
        hinted.push_back(hint->first);
    }
    EXPECT_EQ(hinted.size(), map.Lines.size() - 1);
    EXPECT_FALSE(level.HasAnyPromptWordToHint());
    EXPECT_EQ(DataCenter::Instance().ClassicLevelData().TotalHintCount, static_cast<int>(hinted.size()));
    EXPECT_EQ(std::count(reports_.begin(), reports_.end(), "item_use"), static_cast<long>(hinted.size()));
}

TEST_F(LevelManagerTest, FanTakesHalfPlusOneFirstThenTheRest) {
    PassPlayerTo(1);
    auto& level = Enter(2);
    const auto confused = level.GetWordMap()->GetConfusedWordCharIndexes();
    // With fewer than three cells the first call would leave nothing for the second. Seven cells
    // split into 7 / 2 + 1 = 4 and then 3; three cells into 2 and 1.
    ASSERT_GE(confused.size(), 3u);
    auto first = level.FindHalfConfusedWordChars();
    EXPECT_EQ(first.size(), confused.size() / 2 + 1);
    auto rest = level.FindHalfConfusedWordChars();
    EXPECT_EQ(first.size() + rest.size(), confused.size());
    EXPECT_FALSE(level.HasAnyConfusedWordCharToFan());
    EXPECT_TRUE(level.FindHalfConfusedWordChars().empty());
    // Two reports for three calls: the call that found no cell left does not count as a use.
    EXPECT_EQ(std::count(reports_.begin(), reports_.end(), "item_use"), 2);
    auto all = first;
    all.insert(all.end(), rest.begin(), rest.end());
    // The two parts are joined and sorted before the comparison, so the order in which cells are
    // picked does not matter, while a cell taken twice or left out would show.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, confused);
    EXPECT_EQ(DataCenter::Instance().ClassicLevelData().ConfusedWordCharIndexes.size(), confused.size());
}

TEST_F(LevelManagerTest, TheFirstFanOnTwoConfusedCellsTakesBoth) {
    PassPlayerTo(1);
    auto& level = Enter(2);
    auto& map = *level.GetWordMap();
    // Cover every cell with row lines but the last two of the bottom row.
    map.Lines.clear();
    // With 5 columns the rows above run from 0 to 4 and the bottom one from 0 to 2, which leaves
    // columns 3 and 4 uncovered. Two cells give 2 / 2 + 1 = 2, so one call empties the board of
    // them.
    for (int y = 0; y < map.Row; ++y) map.Lines.emplace_back(WordLine({0, y}, {y + 1 == map.Row ? map.Column - 3 : map.Column - 1, y}));
    ASSERT_EQ(map.GetConfusedWordCharIndexes().size(), 2u);
    EXPECT_EQ(level.FindHalfConfusedWordChars().size(), 2u);
    EXPECT_FALSE(level.HasAnyConfusedWordCharToFan());
}

TEST_F(LevelManagerTest, RotateFlipsTheBoardAndCountsEachTurn) {
    PassPlayerTo(1);
    auto& level = Enter(2);
    level.ReverseWordBoard();
    EXPECT_TRUE(level.IsWordBoardReversed());
    level.ReverseWordBoard();
    EXPECT_FALSE(level.IsWordBoardReversed());
    const auto& saved = DataCenter::Instance().ClassicLevelData();
    // Two turns bring the board back to where it was, but the count does not cancel out: it holds
    // turns made, not the present position.
    EXPECT_FALSE(saved.Reversed);
    EXPECT_EQ(saved.TotalRotateCount, 2);
    EXPECT_EQ(std::count(reports_.begin(), reports_.end(), "item_use"), 2);
}

TEST_F(LevelManagerTest, PlayTimeStopsWhileACountedPopUpIsOpen) {
    PassPlayerTo(1);
    auto& level = Enter(2);
    auto* runtime = level.RuntimeData();
    const float before = runtime->PlayTime();
    GameApp::Instance().Update(1.0f);
    EXPECT_FLOAT_EQ(runtime->PlayTime(), before + 1.0f);
    manager_->OpenWindow<UIBonusWord>();
    EXPECT_EQ(level.DisableTimerCount(), 1);
    GameApp::Instance().Update(1.0f);
    EXPECT_FLOAT_EQ(runtime->PlayTime(), before + 1.0f);
    manager_->CloseWindow<UIBonusWord>();
    manager_->CloseWindow<UIAdCoin>();
    EXPECT_EQ(level.DisableTimerCount(), 0);
    GameApp::Instance().Update(2.5f);
    // Of the 4.5 seconds run, the one spent under the pop-up is left out: 1.0 + 2.5 = 3.5.
    EXPECT_FLOAT_EQ(runtime->PlayTime(), before + 3.5f);
    // The saved total follows once it trails by two seconds.
    EXPECT_FLOAT_EQ(DataCenter::Instance().ClassicLevelData().TotalPlayTime, before + 3.5f);
}

TEST_F(LevelManagerTest, AdCoinWindowOutsideALevelLeavesThePopUpCountAlone) {
    PassPlayerTo(1);
    auto& level = Enter(2);
    const WordMap& map = *level.GetWordMap();
    for (const auto& line : map.Lines) Swipe(level, WordLine(line.EndPoint1, line.EndPoint2), map.GetMapCharsByWordLine(line));
    RunUntilSettle(level);
    // The settle screen is up and the game no longer counts as in a level, although the level
    // object can still be read. Opening the window must not raise the count here, and closing it
    // must not take it below zero.
    ASSERT_FALSE(GameApp::Instance().IsInLevel());
    manager_->OpenWindow<UIAdCoin>();
    EXPECT_EQ(level.DisableTimerCount(), 0);
    manager_->CloseWindow<UIAdCoin>();
    EXPECT_EQ(level.DisableTimerCount(), 0);
}

TEST_F(LevelManagerTest, InterstitialsBeginAfterTheFirstTenLevels) {
    // The game's default: the mediation starts, but no ad is ever ready.
    StartAds();
    Frames(2);
    PassPlayerTo(11);
    auto& level = Enter(12);
    // Entering the level asks for the first ad at once; the second scene is added by the win.
    EXPECT_EQ(InterstitialScenes(), std::vector<std::string>{"classic_game_start"});
    const WordMap& map = *level.GetWordMap();
    for (const auto& line : map.Lines) Swipe(level, WordLine(line.EndPoint1, line.EndPoint2), map.GetMapCharsByWordLine(line));
    RunUntilSettle(level);
    EXPECT_EQ(InterstitialScenes(), (std::vector<std::string>{"classic_game_start", "classic_game_win"}));

    // Past level 7 a first win of the day lights the streak; the settle view follows its window.
    EXPECT_NE(manager_->GetWindow<UIWinningStreak>(), nullptr);
    EXPECT_EQ(manager_->GetWindow<UISettle>(), nullptr);
    EXPECT_TRUE(DataCenter::Instance().IsWinningToday);
    EXPECT_NE(std::find(reports_.begin(), reports_.end(), "streak_ignite"), reports_.end());
    // Its continue hands over to the settle view, which closes the window.
    auto streak = manager_->GetWindow<UIWinningStreak>();
    // Boxes cannot be clicked until the window is ready for it. The limit of 600 steps keeps a
    // window that never gets there from hanging the test.
    for (int n = 0; n < 10 * 60 && !(streak->CanClick() || streak->CanBigClick()); ++n) Step();
    streak->View()->OnButtonClick(streak->IsBigWin() ? "btn_BigBox" : "btn_Box01");
    Frames(2 * 60);
    // The answer-word pop-up that hid for the window is asked back once.
    struct Tip final : IAnswerWordTip {
        std::vector<bool> asked;
        void ShowOrCloseTP(bool isShow) override { asked.push_back(isShow); }
    };
    // Static, so that the lambda below can return its address without a capture and the address
    // stays valid after this test. For the same reason the list is cleared first, as it would keep
    // entries if the test ran twice.
    static Tip tip;
    tip.asked.clear();
    Wired<IAnswerWordTip>::Set([]() -> IAnswerWordTip* { return &tip; });
    streak->View()->OnButtonClick("btn_Continue");
    // The coins fly (about 10 s with the default effect profile), then the settle view takes over.
    for (int n = 0; n < 20 * 60 && manager_->GetWindow<UIWinningStreak>(); ++n) Step();
    EXPECT_NE(manager_->GetWindow<UISettle>(), nullptr);
    EXPECT_EQ(manager_->GetWindow<UIWinningStreak>(), nullptr);
    // The whole list is compared, so a second request, or one to close, would fail as well as
    // none.
    EXPECT_EQ(tip.asked, std::vector<bool>{true});
    WireGame();
}

TEST_F(LevelManagerTest, ADailyLevelEndsOnTheDailyViewAndResumesWithItsOwnAdScene) {
    PassPlayerTo(11);
    // Past the daily rule's tutorial, which holds the start's ad back.
    DataCenter::Instance().GuideSaveData().CompleteDailyGuide();
    const int daily = DataCenter::Instance().GetNewestDailyChallengeLevelID();
    {
        auto& level = Enter(daily, LevelMode::DailyChallenge);
        const auto& line = level.GetWordMap()->Lines[0];
        // One answer is found before leaving, which makes the next Enter a resumed game. That is
        // why the second ad request carries a scene name of its own.
        Swipe(level, WordLine(line.EndPoint1, line.EndPoint2), level.GetWordMap()->GetMapCharsByWordLine(line));
        GameApp::Instance().ExitLevel();
    }
    auto& level = Enter(daily, LevelMode::DailyChallenge);
    EXPECT_EQ(InterstitialScenes(), (std::vector<std::string>{"daily_game_start", "daily_game_coninue"}));
    ASSERT_EQ(level.GetFoundAnswerLines().size(), 1u);
    const WordMap& map = *level.GetWordMap();
    for (std::size_t i = 1; i < map.Lines.size(); ++i) {
        Swipe(level, WordLine(map.Lines[i].EndPoint1, map.Lines[i].EndPoint2), map.GetMapCharsByWordLine(map.Lines[i]));
    }
    RunUntilSettle(level);
    ASSERT_EQ(level.LevelStatus(), LevelStatus::Settle);
    auto dailyView = manager_->GetWindow<UIDaily>();
    ASSERT_NE(dailyView, nullptr);
    EXPECT_TRUE(dailyView->IsCompelting);
    // The daily view takes over from the level's main view, which still exists but is hidden.
    EXPECT_FALSE(manager_->GetWindow<UILevelMain>()->IsShown());
    EXPECT_TRUE(DataCenter::Instance().DailyChallengeData().CompletedToday);
}

TEST_F(LevelManagerTest, TheColourSequenceSkipsUsedColoursAndClearsThemBeforeRunningOut) {
    PassPlayerTo(1);
    auto& level = Enter(2);
    auto* runtime = level.RuntimeData();
    const int count = static_cast<int>(runtime->ColorSequence().size());
    ASSERT_GE(count, 5);
    std::vector<int> expectedUsed;
    // With 8 colours this runs 5 times and leaves 3 unused. Each round checks the used list in
    // order, uses the current colour and moves on, and the index it lands on must not be one
    // already used.
    for (int step = 0; step < count - 3; ++step) {
        EXPECT_EQ(runtime->UsedColorSequenceIndexes(), expectedUsed);
        expectedUsed.push_back(runtime->CurrentColorSequenceIndex());
        runtime->UseCurrentColorSequenceIndex();
        runtime->AdvanceColorSequenceIndex();
        EXPECT_EQ(std::count(expectedUsed.begin(), expectedUsed.end(), runtime->CurrentColorSequenceIndex()), 0);
    }
    // Three colours left: the next use starts the list afresh.
    runtime->UseCurrentColorSequenceIndex();
    // The list is emptied, with not even the colour just used left in it, and the saved record
    // follows the runtime.
    EXPECT_TRUE(runtime->UsedColorSequenceIndexes().empty());
    EXPECT_TRUE(DataCenter::Instance().ClassicLevelData().UsedColorSequenceIndexes.empty());
}

}  // namespace

namespace {

TEST_F(LevelManagerTest, ANewLevelOfAnUnlockedMegaEventCarriesATravelKeyThatCountsWhenFound) {
    PassPlayerTo(1);
    // The unlock has to be set before Enter, because the key is given to a word when the level is
    // started.
    DataCenter::Instance().UserData().SetMegaUnlock(true);
    auto& level = Enter(2);
    ASSERT_EQ(level.GetTravelKeyCountInLevel(), 1);
    EXPECT_EQ(DataCenter::Instance().UserData().StartTravelKeyLevelID, 2);
    const auto keyWords = level.GetTravelKeyWords();
    ASSERT_EQ(keyWords.size(), 1u);
    const WordMap& map = *level.GetWordMap();
    // A key on a hidden word would be one the player is not told to look for, so the choice must
    // avoid those words.
    EXPECT_FALSE(map.IsHiddenWord(keyWords[0]));
    EXPECT_EQ(DataCenter::Instance().ClassicLevelData().TravelKeyWordIndexes.size(), 1u);
    // Any visible answer may carry the key, so the whole board is swiped to be sure of finding it.
    // The level counts the key right away; the player's total is read after settling.
    for (const auto& line : map.Lines) {
        Swipe(level, WordLine(line.EndPoint1, line.EndPoint2), map.GetMapCharsByWordLine(line));
    }
    EXPECT_EQ(level.GetFoundTravelKeyCountInLevel(), 1);
    RunUntilSettle(level);
    EXPECT_EQ(DataCenter::Instance().UserData().TotalTravelKeys, 1);
}

TEST_F(LevelManagerTest, CelebrationWordsShowFirstThenOnlyForTheLongestAnswersAndNeverRepeat) {
    PassPlayerTo(1);
    auto& level = Enter(2);
    // Asked before any word is taken, since the first celebration follows a looser rule than the
    // later ones.
    EXPECT_TRUE(level.ShouldShowCelebrationWord(1));
    std::vector<std::string> words;
    for (int i = 0; i < 3; ++i) words.push_back(level.GetCelebrationWord());
    EXPECT_FALSE(level.ShouldShowCelebrationWord(99));
    std::sort(words.begin(), words.end());
    // std::unique finds neighbouring duplicates only, hence the sort before it. It returns the end
    // of the list when nothing was repeated.
    EXPECT_EQ(std::unique(words.begin(), words.end()), words.end());
    for (const auto& w : words) EXPECT_FALSE(w.empty());
    EXPECT_EQ(DataCenter::Instance().ClassicLevelData().CelebrationCount, 3);
}

}  // namespace
