/*
 * Plays real levels through the level screen: scripted swipes reach the board, the level judges
 * them, and the tests read the result back from level, board and player data. Swipes are aimed at
 * the end cells of the lines in the level's own word map, so the tests hold no letter positions.
 * Level 1 has a tutorial that blocks input between its steps, so swipes there must first wait for
 * the matching step. Leaving and entering a level again shows that found lines survive.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Image.h"
#include "game/LevelFixture.h"
#include "game/data/records/GuideSaveData.h"
#include "game/data/records/UserData.h"
#include "game/features/guide/GuideMgr.h"
#include "game/puzzle/board/WordBoardRenderer.h"
#include "game/puzzle/board/WordGridRenderer.h"
#include "game/puzzle/board/WordHintRenderer.h"
#include "game/puzzle/board/WordLineRenderer.h"
#include "game/screens/UILevelMainView.h"

namespace {

using qmtest::LevelFixture;
using WordLine = LevelManager::WordLine;

// The board on the level screen, played with scripted fingers.
class WordBoardLevelTest : public LevelFixture {
protected:
    // Null while the level window or its view is missing, so callers assert on it after entering a
    // level. It is looked up afresh on each call, which matters once a level has been left and
    // entered again.
    WordBoardRenderer* Board() {
        auto window = manager_->GetWindow<UILevelMain>();
        return window && window->View() ? window->View()->Board() : nullptr;
    }

    void SwipeOver(WordBoardRenderer& board, const WordLine& line) {
        engine::ScriptedInput::Swipe(board.ContentToScreen(board.CellCenter(line.EndPoint1)),
                                     board.ContentToScreen(board.CellCenter(line.EndPoint2)), 0.3);
        // The swipe plays out over several frames. The bound of 40 steps keeps a script that stays
        // busy from hanging the test, and the two extra frames let the board and level react to
        // the release.
        for (int i = 0; i < 40 && engine::ScriptedInput::Busy(); ++i) Step();
        Frames(2);
    }

    // Level 1's tutorial puts each word up in turn: the player waits until
    // the step is shown and the screen takes touches again.
    void WaitForGuideStep(int step) {
        // Gives up after 600 steps, so a tutorial that stalls ends in a failure and not in an
        // endless loop.
        for (int i = 0; i < 10 * 60; ++i) {
            const auto& guide = GuideMgr::Instance().GuideUI();
            if (guide && guide->IsShowGuide && guide->Step == step && manager_->IsInputEnabled()) return;
            Step();
        }
        // This failure does not stop the test, so the caller still makes its swipe and may report
        // further failures.
        ADD_FAILURE() << "guide step " << step << " never showed";
    }
};

TEST_F(WordBoardLevelTest, ASwipeOverAnAnswerIsFoundByTheLevelAndItsLineStaysDrawn) {
    // Past level 1's tutorial, whose steps the next test plays.
    for (int i = 0; i < 3; ++i) DataCenter::Instance().GuideSaveData().SetCompletedStep(1);
    auto& level = Enter(2);
    engine::Input::SetTouchSupported(true);
    auto* board = Board();
    ASSERT_NE(board, nullptr);
    const auto& map = *level.GetWordMap();
    ASSERT_TRUE(board->CurrentWordMap().has_value());
    EXPECT_EQ(board->CurrentWordMap()->CharID, map.CharID);

    std::vector<std::string> found;
    // The lambda holds `found` by reference, so the vector has to outlive each firing of the
    // event.
    level.SearchAnswerWordSucceedEvent.Add(
        [&found](const WordLine&, const std::string& word, const WordLine&, const std::string&, bool) { found.push_back(word); });
    const WordLine answer = map.Lines[0];
    SwipeOver(*board, answer);

    ASSERT_EQ(found, (std::vector<std::string>{map.GetMapCharsByWordLine(answer)}));
    ASSERT_EQ(level.GetFoundAnswerLines().size(), 1u);
    ASSERT_EQ(board->FoundLineCount(), 1);
    auto* line = board->FoundLineRenderer(0);
    EXPECT_TRUE(line->GetGameObject()->ActiveInHierarchy());
    // The colour is read from the level's found line, not from `answer`, which was copied before
    // the swipe. Both sides are compared as bytes because the renderer keeps its colour in floats.
    const auto c = level.GetFoundAnswerLines()[0].Color;
    EXPECT_EQ(engine::Color32::From(line->GetColor()), (engine::Color32{c.r, c.g, c.b, c.a}));
    EXPECT_FALSE(board->IsDrawingLine());
    // The screen's buttons are unlocked again once the line is handed over.
    EXPECT_FALSE(manager_->GetWindow<UILevelMain>()->View()->PointerEventMask->RaycastTarget());

    // A swipe that is no answer comes back as a failure, and its line goes.
    WordLine miss(answer.EndPoint1, answer.EndPoint1);
    // Both ends are the same cell, so this is a one-letter swipe, which gets the Failure1 bubble.
    // The found count must stay at 1.
    SwipeOver(*board, miss);
    EXPECT_EQ(board->FoundLineCount(), 1);
    EXPECT_EQ(board->HintRenderer()->CurrentAnimation(), "WordHintRenderer_Failure1");
}

TEST_F(WordBoardLevelTest, SwipesOverEveryAnswerOfClassicLevelOnePassIt) {
    auto& level = Enter(1);
    auto* board = Board();
    ASSERT_NE(board, nullptr);
    // The desktop path: a mouse drag.
    engine::Input::SetTouchSupported(false);
    // A copy, so the loop does not depend on the level's map staying unchanged while words are
    // being found.
    const auto lines = level.GetWordMap()->Lines;
    ASSERT_EQ(lines.size(), 3u);
    // Each tutorial step shows one word, in the prompt's order.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Steps count from 0 and match the index in `lines`; swiping before the step shows would
        // meet a screen that takes no input.
        WaitForGuideStep(static_cast<int>(i));
        SwipeOver(*board, lines[i]);
    }
    EXPECT_EQ(level.GetFoundAnswerLines().size(), lines.size());
    RunUntilSettle(level);
    EXPECT_EQ(level.LevelStatus(), LevelStatus::Settle);
    EXPECT_EQ(DataCenter::Instance().UserData().PassedClassicLevelID, 1);
}

TEST_F(WordBoardLevelTest, AResumedLevelRedrawsItsFoundLines) {
    auto& level = Enter(1);
    engine::Input::SetTouchSupported(true);
    WaitForGuideStep(0);
    SwipeOver(*Board(), level.GetWordMap()->Lines[0]);
    ASSERT_EQ(level.GetFoundAnswerLines().size(), 1u);
    // `level` is not used after this point; the found line is read through the reference that the
    // second Enter returns.
    GameApp::Instance().ExitLevel();
    Frames(3);
    auto& again = Enter(1);
    ASSERT_EQ(again.GetFoundAnswerLines().size(), 1u);
    auto* board = Board();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->FoundLineCount(), 1);
    const WordLine first = again.GetFoundAnswerLines()[0];
    // Restoring a line draws it without leaving its cells in the selected state that a drag gives
    // them.
    EXPECT_FALSE(board->GetGridRenderer(first.EndPoint1)->IsSelected());
}

}  // namespace
