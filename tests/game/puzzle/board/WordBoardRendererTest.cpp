/*
 * Drives a board renderer on its own, with scripted touches or a mouse, and a recording handler in
 * place of the level screen. A press starts a line, the drag snaps it to one of eight directions,
 * and the release hands the word to the handler, which calls back into the board with success or
 * failure. The tests compare the order of those calls with what the board then draws. Later ones
 * skip the input and set found lines, hints, fans and the half turn directly. Input takes effect
 * as frames run, so each script is followed by some frames before anything is checked.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Contrast.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/puzzle/board/WordBoardRenderer.h"
#include "game/puzzle/board/WordGridRenderer.h"
#include "game/puzzle/board/WordHintRenderer.h"
#include "game/puzzle/board/WordLineRenderer.h"
#include "support/PlayerFixture.h"

namespace {

using engine::ScriptedInput;
using engine::Vector2;
using WordLine = WordBoardRenderer::WordLine;
using WordMap = WordBoardRenderer::WordMap;
using MapPosition = WordBoardRenderer::MapPosition;

// Records what the board asks of the level screen and answers the way the
// level screen does: `answer` is found, anything else fails.
class RecordingHandler : public WordBoardRenderer::IWordBoardRendererHandler {
public:
    // Must be set before a word is finished, because FinishSearchWord calls back through it.
    WordBoardRenderer* board = nullptr;
    std::string answer;
    std::vector<std::string> calls;
    // Lines as the board handed them over, stored before a colour is put on an answer.
    std::vector<WordLine> lines;

    engine::Camera* UICamera() const override { return nullptr; }
    engine::Color GetHighlightColor() override { return {1, 0, 0, 1}; }
    // The colour is written to the line before FindAnswerWord, since the board draws the found
    // line in the colour it carries. With `answer` left empty, a word of one or more letters
    // fails.
    SwipeResult FinishSearchWord(WordLine& searchLine, const std::string& searchWord) override {
        calls.push_back("finish " + searchWord);
        lines.push_back(searchLine);
        if (searchWord == answer) {
            searchLine.Color = {0, 128, 0, 255};
            board->FindAnswerWord(searchLine, searchWord);
            return SwipeResult::Answer;
        }
        board->SearchWordFail(searchLine, searchWord);
        return SwipeResult::Invalid;
    }
    void BeginDrawSearchLine() override { calls.push_back("begin"); }
    void FinishDrawSearchLine() override { calls.push_back("end"); }
    void CancelDrawSearchLine() override { calls.push_back("cancel"); }
    void SelectChar(int count) override { calls.push_back("select " + std::to_string(count)); }
};

// A 5 x 5 board of the letters A to Y, row by row, in an overlay canvas.
class WordBoardRendererTest : public qmtest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        engine::Screen::SetSize(1080, 2135);
        auto* root = engine::GameObject::CreateUI("Root");
        root->AddComponent<engine::Canvas>();
        auto* boardObject = engine::GameObject::CreateUI("BoardRenderer", root->GetTransform());
        board_ = boardObject->AddComponent<WordBoardRenderer>();
        handler_.board = board_;
        // The handler already points at the board here, so a callback from now on finds it.
        board_->Initialize(&handler_);
        WordMap map;
        map.Row = 5;
        map.Column = 5;
        // Letters lie row by row, so the cell {x, y} holds 'A' + 5 * y + x: {2, 2} is 12, the
        // letter M. The expected words below follow from this. A 5 x 5 board has cells of 192 and
        // hotspots of 130, the numbers behind the expected widths.
        for (int i = 0; i < 25; ++i) map.CharID.push_back('A' + i);
        board_->SetWordMap(map);
        engine::Input::SetTouchSupported(true);
        // Runs one frame with the map in place before a test aims touches at the cells.
        Step();
    }

    // The screen point of a cell's centre, plus an offset in content units.
    Vector2 At(MapPosition cell, Vector2 offset = {}) const {
        return board_->ContentToScreen(board_->CellCenter(cell) + offset);
    }
    Vector2 Content(Vector2 contentPoint) const { return board_->ContentToScreen(contentPoint); }

    void Run(int frames = 3) { Frames(frames); }

    std::vector<std::string> Calls() const { return handler_.calls; }

    RecordingHandler handler_;
    WordBoardRenderer* board_ = nullptr;
};

TEST_F(WordBoardRendererTest, ATapReportsTheOneLetterWordOfItsCell) {
    ScriptedInput::Tap(At({2, 2}));
    Run();
    // The order is part of the contract: drawing is reported as ended before the word is judged.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"begin", "select 1", "end", "finish M"}));
    ASSERT_EQ(handler_.lines.size(), 1u);
    EXPECT_EQ(handler_.lines[0].EndPoint1, (MapPosition{2, 2}));
    EXPECT_EQ(handler_.lines[0].EndPoint2, (MapPosition{2, 2}));
    // A one-letter failure gets the short bubble, and the line goes back to the pool.
    EXPECT_EQ(board_->HintRenderer()->CurrentAnimation(), "WordHintRenderer_Failure1");
    EXPECT_FALSE(board_->IsDrawingLine());
    EXPECT_EQ(board_->FoundLineCount(), 0);
}

TEST_F(WordBoardRendererTest, ASwipeAlongARowSelectsEachLetterAndFindsTheAnswer) {
    handler_.answer = "BCD";
    ScriptedInput::Swipe(At({1, 1}), At({1, 1}), 0);  // warm-up: a failed tap
    ScriptedInput::Swipe(At({1, 0}), At({3, 0}), 0.3);
    Run(30);
    ASSERT_EQ(handler_.lines.size(), 2u);
    EXPECT_EQ(handler_.calls.back(), "finish BCD");
    EXPECT_EQ(handler_.lines[1].EndPoint1, (MapPosition{1, 0}));
    EXPECT_EQ(handler_.lines[1].EndPoint2, (MapPosition{3, 0}));
    std::vector<std::string> selects;
    // Skips the warm-up tap's four calls (begin, select 1, end, finish G) and the second swipe's
    // own begin at index 4, so the scan starts at its first select.
    for (std::size_t i = 5; i < handler_.calls.size(); ++i) {
        if (handler_.calls[i].rfind("select", 0) == 0) selects.push_back(handler_.calls[i]);
    }
    EXPECT_EQ(selects, (std::vector<std::string>{"select 1", "select 2", "select 3"}));
    // The found line stays drawn, in its colour, over the found cells.
    ASSERT_EQ(board_->FoundLineCount(), 1);
    auto* line = board_->FoundLineRenderer(0);
    EXPECT_TRUE(line->GetGameObject()->ActiveInHierarchy());
    EXPECT_NEAR(line->GetColor().g, 128 / 255.0f, 1e-4);
    // The distance between the end centres, two cells of 192, plus a cap of 65 at each end: 514.
    EXPECT_FLOAT_EQ(line->Width(), 2 * 192 + 130);
    EXPECT_EQ(line->Rotation(), 0);
    EXPECT_EQ(board_->HintRenderer()->Word(), "BCD");
    EXPECT_EQ(board_->HintRenderer()->CurrentAnimation(), "WordHintRenderer_Success");
}

TEST_F(WordBoardRendererTest, DirectionsRoundHalvesToEven) {
    // Halves go to the even neighbour, so 0.5 and 2.5 round down while 1.5 and 3.5 round up.
    // std::round would give 1 and 3 for the first and third.
    EXPECT_EQ(WordBoardRenderer::RoundHalfToEven(0.5f), 0);
    EXPECT_EQ(WordBoardRenderer::RoundHalfToEven(1.5f), 2);
    EXPECT_EQ(WordBoardRenderer::RoundHalfToEven(2.5f), 2);
    EXPECT_EQ(WordBoardRenderer::RoundHalfToEven(3.5f), 4);
    EXPECT_EQ(WordBoardRenderer::RoundHalfToEven(0.49f), 0);
    EXPECT_EQ(WordBoardRenderer::RoundHalfToEven(1.51f), 2);

    // Snapping from the centre cell, by the drag's angle (content y down).
    const auto& m = board_->LayoutMetrics();
    const Vector2 start = board_->CellCenter({2, 2});
    struct Case {
        float degrees;
        int expected;
    };
    // The cases sit just either side of the borders between 45 degree steps. 22.4 / 45 is 0.498
    // and gives 0, while 22.6 / 45 is 0.502 and gives 45. Near the full circle, 337.6 / 45 is
    // 7.502, which rounds to 8 steps, or 360, and must wrap to 0.
    for (const Case& c : {Case{0, 0}, Case{22.4f, 0}, Case{22.6f, 45}, Case{67.4f, 45}, Case{67.6f, 90}, Case{180, 180},
                          Case{-22.4f, 0}, Case{-22.6f, 315}, Case{-90, 270}, Case{337.6f, 0}, Case{200, 180}}) {
        const float rad = c.degrees * 3.14159265f / 180;
        // The sine is subtracted because content y grows downwards while angles grow
        // anticlockwise. The distance of 150 keeps the point outside the half hotspot of 65, where
        // the angle would be ignored.
        const Vector2 point{start.x + 150 * std::cos(rad), start.y - 150 * std::sin(rad)};
        Vector2 end;
        // -1 is no direction, so a call that left the angle unset would fail the check.
        int angle = -1;
        WordBoardRenderer::SnapLine(start, {2, 2}, point, m, 5, 5, end, angle);
        EXPECT_EQ(angle, c.expected) << c.degrees << " degrees";
    }
    // Within half a hotspot the line points right, half a hotspot long.
    Vector2 end;
    int angle = -1;
    // The point is about 22 units from the start, under the limit of 65, so its down-left
    // direction does not count.
    WordBoardRenderer::SnapLine(start, {2, 2}, start + Vector2{-10, 20}, m, 5, 5, end, angle);
    EXPECT_EQ(angle, 0);
    EXPECT_FLOAT_EQ(end.x, start.x + 65);
    EXPECT_FLOAT_EQ(end.y, start.y);

    // A drag just below 22.5 degrees covers the row only.
    const float rad = 22.0f * 3.14159265f / 180;
    // The finger ends about 371 right and 150 up, which is over H in the row above. Snapped to 0
    // degrees, the line stays in row 2 and reaches M, whose hotspot begins 384 - 65 = 319 from K's
    // centre.
    ScriptedInput::Swipe(At({0, 2}), At({0, 2}, {400 * std::cos(rad), -400 * std::sin(rad)}), 0.2);
    Run(20);
    ASSERT_FALSE(handler_.lines.empty());
    EXPECT_EQ(handler_.calls.back(), "finish KLM");
}

TEST_F(WordBoardRendererTest, ASecondFingerIsIgnoredAndLiftingTheFirstEndsTheLine) {
    ScriptedInput::Press(At({0, 0}), 0);
    ScriptedInput::Press(At({4, 4}), 1);
    Run(2);
    // The first finger keeps the line although both went down before a frame ran.
    EXPECT_EQ(board_->TrackedFingerId(), 0);
    ScriptedInput::Move(At({4, 3}), 1);
    ScriptedInput::Move(At({2, 0}), 0);
    Run(2);
    // A, B and C are covered by finger 0's move; finger 1's move to {4, 3} adds nothing.
    EXPECT_EQ(board_->CoveredPositions().size(), 3u);
    ScriptedInput::Release(At({2, 0}), 0);
    Run(1);
    EXPECT_EQ(handler_.calls.back(), "finish ABC");
    EXPECT_EQ(handler_.lines.size(), 1u);
    // The frame that finishes a line leaves no finger tracked, so taking up the other finger waits
    // for the next frame.
    EXPECT_EQ(board_->TrackedFingerId(), -1);
    // Once the first is gone, the finger still down on the board is taken.
    Run(1);
    EXPECT_EQ(board_->TrackedFingerId(), 1);
    EXPECT_EQ(board_->CoveredPositions(), (std::vector<MapPosition>{{4, 3}}));
}

TEST_F(WordBoardRendererTest, ALineClampsAtTheGridEdge) {
    ScriptedInput::Press(At({2, 0}));
    // 900 units right goes well past the 2 * 192 + 65 = 449 that the grid leaves from this cell.
    ScriptedInput::Move(At({2, 0}, {900, 0}));
    Run(3);
    ASSERT_TRUE(board_->IsDrawingLine());
    // Up to the last cell's centre plus half a hotspot: 2 cells and 65, plus the back cap.
    EXPECT_FLOAT_EQ(board_->CurrentLineRenderer()->Width(), 65 + 2 * 192 + 65);
    EXPECT_EQ(board_->CoveredPositions().back(), (MapPosition{4, 0}));
    // Diagonally the shorter side limits: from (2, 0) down-right to (4, 2).
    ScriptedInput::Move(At({2, 0}, {900, 900}));
    Run(2);
    // Angles run anticlockwise from the right, so down-right is 315 and straight down is 270.
    EXPECT_EQ(board_->CurrentLineRenderer()->Rotation(), 315);
    EXPECT_EQ(board_->CoveredPositions().back(), (MapPosition{4, 2}));
    ScriptedInput::Release(At({2, 0}, {900, 900}));
    Run(2);
    EXPECT_EQ(handler_.calls.back(), "finish CIO");
}

TEST_F(WordBoardRendererTest, ATouchBetweenHotspotsStartsALineOnlyWhenItSlidesIntoOne) {
    // The corner where four cells meet is outside every hotspot.
    const Vector2 corner = Content({192, 192});
    // The corner is 96 from the nearest centres on both axes, beyond the half hotspot of 65, so a
    // tap there selects nothing and makes no call.
    ScriptedInput::Tap(corner);
    Run(3);
    EXPECT_TRUE(handler_.calls.empty());

    ScriptedInput::Press(corner);
    // This point is already inside cell {1, 1}, but still 88 from its centre at (288, 288) on each
    // axis. Being in the cell is not enough to begin a line.
    ScriptedInput::Move(Content({200, 200}));
    Run(3);
    EXPECT_TRUE(handler_.calls.empty());
    // An offset of (10, 5) is within the hotspot, so the line begins here and its first letter is
    // G, not whatever lay nearest the press.
    ScriptedInput::Move(At({1, 1}, {10, 5}));
    Run(2);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"begin", "select 1"}));
    ScriptedInput::Move(At({3, 1}));
    ScriptedInput::Release(At({3, 1}));
    Run(3);
    EXPECT_EQ(handler_.calls.back(), "finish GHI");
}

TEST_F(WordBoardRendererTest, SearchOffCancelsTheLineAndLeavesNothingDrawn) {
    ScriptedInput::Press(At({0, 0}));
    ScriptedInput::Move(At({0, 2}));
    Run(3);
    ASSERT_TRUE(board_->IsDrawingLine());
    // Turned off in the middle of a drag: the handler must get a cancel in place of a finish.
    board_->EnableSearch(false);
    Run(1);
    EXPECT_EQ(handler_.calls.back(), "cancel");
    EXPECT_FALSE(board_->IsDrawingLine());
    EXPECT_FALSE(board_->HintRenderer()->IsShown());
    // The finger lifts after the cancel, and that release must not hand over a word.
    ScriptedInput::Release(At({0, 2}));
    Run(2);
    EXPECT_TRUE(handler_.lines.empty());
    // Covered letters are back in their normal colour.
    EXPECT_EQ(board_->GetGridRenderer({0, 1})->LetterText()->GetColor(), WordGridRenderer::NormalColor);
}

// Same drag as by touch, but read from the mouse. It runs down column 0 over indexes 0, 5 and 10,
// which spell AFK, so the line's rotation is 270.
TEST_F(WordBoardRendererTest, TheMouseVariantDrawsWhileTheButtonIsHeld) {
    engine::Input::SetTouchSupported(false);
    handler_.answer = "AFK";
    ScriptedInput::Swipe(At({0, 0}), At({0, 2}), 0.2);
    Run(20);
    EXPECT_EQ(handler_.calls.back(), "finish AFK");
    EXPECT_EQ(board_->FoundLineCount(), 1);
    EXPECT_EQ(board_->FoundLineRenderer(0)->Rotation(), 270);
}

TEST_F(WordBoardRendererTest, SavedStateHintsFansAndATurnedBoard) {
    WordLine found({0, 4}, {4, 4});
    found.Color = {10, 20, 30, 255};
    WordLine hinted({0, 0}, {0, 3});
    hinted.Color = {200, 0, 0, 255};
    board_->SetFoundAnswerWordLines({found});
    board_->SetHintAnswerWordLines({hinted});
    // Fan letters are given by their index in the map, not by position: 12 is row 2, column 2 on a
    // board five wide.
    board_->SetFanChars({12});
    board_->SetBoardReverse(true);
    EXPECT_EQ(board_->FoundLineCount(), 1);
    EXPECT_EQ(board_->FoundLineRenderer(0)->Width(), 4 * 192 + 130);
    auto* first = board_->GetGridRenderer({0, 0});
    EXPECT_TRUE(first->IsHinted());
    EXPECT_EQ(first->Hotpot()->GetColor(), (engine::Color{200 / 255.0f, 0, 0, 1}));
    EXPECT_EQ(first->LetterText()->GetColor(), WordGridRenderer::SelectedColor) << "white reads on the dark red";
    // On a light line colour (the table's lime) the hinted letter turns dark.
    WordLine lime({4, 0}, {4, 3});
    lime.Color = {0xAE, 0xD5, 0x81, 255};
    // The call passes the full set of hinted lines, so the earlier one is listed again beside the
    // new one.
    board_->SetHintAnswerWordLines({hinted, lime});
    auto* light = board_->GetGridRenderer({4, 0});
    ASSERT_TRUE(light->IsHinted());
    EXPECT_EQ(light->LetterText()->GetColor(), WordGridRenderer::NormalColor);
    // Checks the reason for the dark letter as well as the choice itself: the pair must reach the
    // readable contrast ratio.
    EXPECT_GE(engine::ContrastRatio(light->LetterText()->GetColor(), light->HotpotColor()), engine::ReadableContrast);
    EXPECT_EQ(board_->GetGridRenderer({2, 2})->LetterText()->GetColor(), WordGridRenderer::FanedCharColor);
    EXPECT_FLOAT_EQ(board_->GridPanel()->LocalEulerAngles().z, 180);

    // On the turned board the screen's top-left cell is the grid's bottom-right.
    ScriptedInput::Tap(board_->ContentToScreen(board_->CellCenter({0, 0})));
    Run(3);
    // ContentToScreen takes the turn into account, so aiming at cell {0, 0} still hits A although
    // it now shows at the opposite corner.
    EXPECT_EQ(handler_.calls.back(), "finish A");
    // A line begun on a hinted letter takes its hint colour.
    ScriptedInput::Press(At({0, 0}));
    Run(2);
    // The hint's red is 200 / 255 while the handler's highlight is full red, so the two sources of
    // colour can be told apart.
    EXPECT_EQ(board_->CurrentLineRenderer()->GetColor(), first->HotpotColor());
}

TEST_F(WordBoardRendererTest, TheHalfTurnRunsOnceAndSwitchesSearchBackOn) {
    EXPECT_TRUE(board_->ReverseBoard());
    // A second request during the turn is refused, so the two calls add up to one half turn.
    // Search stays off meanwhile, which keeps a line from being drawn on a moving board.
    EXPECT_FALSE(board_->ReverseBoard());
    EXPECT_FALSE(board_->IsSearchEnabled());
    Frames(120);
    EXPECT_FALSE(board_->IsReversing());
    EXPECT_TRUE(board_->IsSearchEnabled());
    EXPECT_NEAR(board_->GridPanel()->LocalEulerAngles().z, 180, 1e-3);
    EXPECT_NEAR(board_->GridPanel()->LocalScale().x, 1, 1e-5);
    // The letters turn by -180 against the panel's 180, so they read upright again.
    EXPECT_NEAR(board_->GetGridRenderer({1, 1})->LetterText()->GetTransform()->LocalEulerAngles().z, -180, 1e-3);
}

TEST_F(WordBoardRendererTest, LevelCompleteShortensTheFoundLines) {
    // With no found lines there is nothing to shorten, and the length returned is 0.
    EXPECT_EQ(board_->PlayNonSentenceLevelCompleteAnimation(), 0);
    WordLine found({0, 0}, {4, 0});
    found.Color = {0, 0, 255, 255};
    board_->SetFoundAnswerWordLines({found});
    // The preparation call comes before the animation is played.
    board_->PrePlayLevelCompleteAnimation();
    const float length = board_->PlayNonSentenceLevelCompleteAnimation();
    EXPECT_GE(length, 0.5f);
    // The line starts at 4 * 192 + 130 = 898 wide and must have finished shrinking after these
    // frames.
    Frames(60);
    // Down to one cap's width, at the middle cell.
    EXPECT_NEAR(board_->FoundLineRenderer(0)->Width(), 130, 1e-3);
    std::vector<engine::Vector3> positions;
    std::vector<engine::Color> colors;
    float size = 0;
    // Fills the two lists and the size. Positions come back as screen points, hence the comparison
    // with At, while the size stays in content units at 130.
    board_->GetLineRendererInfos(positions, colors, size);
    ASSERT_EQ(positions.size(), 1u);
    EXPECT_EQ(size, 130);
    const Vector2 middle = At({2, 0});
    EXPECT_NEAR(positions[0].x, middle.x, 0.5);
    EXPECT_NEAR(positions[0].y, middle.y, 0.5);
}

}  // namespace

namespace {

// Null when the parent has no such child, so tests assert on the result before they use it.
engine::GameObject* ChildNamed(engine::RectTransform* parent, const std::string& name) {
    auto* t = parent->Find(name);
    return t ? t->GetGameObject() : nullptr;
}

TEST_F(WordBoardRendererTest, HintAndFanEffectsComeFromPoolsAndGoBackWhenTheWordIsFound) {
    WordLine answer({0, 1}, {2, 1});
    board_->HintAnswerWord(answer, {0, 0, 1, 1}, true);
    auto* first = board_->GetGridRenderer({0, 1});
    auto* effect = ChildNamed(first->Root(), "HintEffect");
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->ActiveSelf());
    // Scaled from its 160-unit size to the cell.
    EXPECT_FLOAT_EQ(effect->GetTransform()->LocalScale().x, 192.0f / 160.0f);

    // Index 24 is the last cell, row 4 and column 4, which holds Y.
    board_->FanChar(24, true);
    auto* fanned = board_->GetGridRenderer({4, 4});
    auto* fan = ChildNamed(fanned->Root(), "FanEffect");
    ASSERT_NE(fan, nullptr);
    EXPECT_EQ(fan->GetComponentInChildren<engine::Text>(true)->GetText(), "Y");
    EXPECT_EQ(fanned->LetterText()->GetColor(), WordGridRenderer::FanedCharColor);

    // A found word drops its hint: the effect is hidden back under the grid panel.
    answer.Color = {0, 0, 255, 255};
    // The word goes in as lower case and the hint bubble must show it in capitals. The line's
    // colour is set first, as the handler does for an answer.
    board_->FindAnswerWord(answer, "fgh");
    EXPECT_FALSE(first->IsHinted());
    EXPECT_FALSE(effect->ActiveSelf());
    EXPECT_EQ(effect->GetTransform()->Parent(), board_->GridPanel());
    EXPECT_EQ(board_->HintRenderer()->Word(), "FGH");
    // The next hint reuses the pooled effect.
    board_->HintAnswerWord(WordLine({4, 0}, {4, 3}), {1, 0, 0, 1}, true);
    // Comparing the pointers proves reuse: a newly made effect with the same name would not pass.
    EXPECT_EQ(ChildNamed(board_->GetGridRenderer({4, 0})->Root(), "HintEffect"), effect);
}

}  // namespace
