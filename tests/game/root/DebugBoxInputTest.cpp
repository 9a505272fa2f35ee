/*
 * Checks that the expanded debug box keeps touches from the game under it, and that the same
 * touches reach the game again once the box is collapsed. The test enters level 2 and takes three
 * touch points from the game's own layout: a live button and the two ends of an answer line. It
 * then starts the box with one tall page and plays a scripted tap and swipe at those points. Both
 * the press counter and the board are watched, so a touch leaking through either way is noticed.
 */
#include <vector>

#include <gtest/gtest.h>

#include "debugbox/DebugBox.h"
#include "debugbox/DebugController.h"
#include "debugbox/DebugInjectorAttribute.h"
#include "debugbox/UIFactory.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/RectTransform.h"
#include "engine/tasks/BackgroundWork.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"
#include "game/LevelFixture.h"
#include "game/puzzle/board/WordBoardRenderer.h"
#include "game/screens/UILevelMainView.h"

namespace {

using Pryglass::DebugBox;
using Pryglass::DebugBoxToolKit;

// A tall page, so the expanded box covers the board.
class TallPage : public Pryglass::Box::IUIDebugPanel {
public:
    std::string Title() const override { return "Tall"; }
    int Priority() const override { return 0; }
    int Height() const override { return 1000; }
    void OnInitialized() override {}
    void OnEnable() override {}
    void OnCreateView(engine::RectTransform* parent) override {
        Pryglass::Box::UIFactory::Add(parent, Pryglass::Box::UIFactory::CreateLabel())->text = "tall";
    }
    void OnDisable() override {}
    void OnDestroy() override {}
};

class DebugBoxInputTest : public qmtest::LevelFixture {
protected:
    void TearDown() override {
        // The page registration is reached through static calls, so the fixture's end does not
        // clear it; without the reset TallPage would stay registered for a later test in the same
        // process.
        DebugBoxToolKit::Reset();
        Pryglass::Annotation::DebugInjectorAttribute::Reset();
        LevelFixture::TearDown();
    }
    static engine::Vector2 ScreenCentre(engine::RectTransform* rect) {
        engine::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre wherever the
        // pivot sits: (100, 200) and (300, 260) give (200, 230).
        const auto centre = (corners[0] + corners[2]) * 0.5f;
        return engine::RectTransformUtility::WorldToScreenPoint(nullptr, centre);
    }
};

TEST_F(DebugBoxInputTest, TheExpandedBoxTakesEveryTouchOverIt) {
    for (int i = 0; i < 3; ++i) DataCenter::Instance().GuideSaveData().SetCompletedStep(1);
    auto& level = Enter(2);
    engine::Input::SetTouchSupported(true);
    auto window = manager_->GetWindow<UILevelMain>();
    ASSERT_TRUE(window && window->View());
    auto* board = window->View()->Board();
    ASSERT_NE(board, nullptr);

    // A game button and the board's cells lie under the box once expanded.
    engine::Button* under = nullptr;
    for (auto* button : window->View()->GetGameObject()->GetComponentsInChildren<engine::Button>()) {
        const auto at = ScreenCentre(button->GetRectTransform());
        // Below the box's top edge, above its bottom one.
        const bool covered = at.y > 80 && at.y < static_cast<float>(engine::Screen::Height()) - 260;
        // With a screen 2135 high, a button counts as covered when its centre lies strictly
        // between y 80 and 1875. The loop does not stop at a match, so the last suitable button is
        // the one used.
        if (button->IsInteractable() && button->GetGameObject()->ActiveInHierarchy() && covered) under = button;
    }
    ASSERT_NE(under, nullptr);
    int pressed = 0;
    under->onClick.AddListener([&] { ++pressed; });
    const auto buttonAt = ScreenCentre(under->GetRectTransform());
    const auto& line = level.GetWordMap()->Lines[0];
    // The swipe follows a real answer from end to end, so if it did get through, the level would
    // have a found line to show for it.
    const auto from = board->ContentToScreen(board->CellCenter(line.EndPoint1));
    const auto to = board->ContentToScreen(board->CellCenter(line.EndPoint2));

    Pryglass::Annotation::DebugInjectorAttribute::Register<TallPage>();
    DebugBox::Run();
    engine::SettleBackgroundWork();
    Frames(3);
    auto* box = DebugBoxToolKit::Debugger();
    ASSERT_NE(box, nullptr);
    box->ExpandPanel();
    Frames(40);
    for (auto at : {buttonAt, from, to}) {
        // The list must be checked first, because front() on an empty vector is undefined.
        ASSERT_FALSE(engine::EventSystem::Instance().RaycastAll(at).empty());
        auto* hit = engine::EventSystem::Instance().RaycastAll(at).front().gameObject;
        // The hit may be any child of the box, so its parents are searched for the controller.
        EXPECT_NE(hit->GetComponentInParent<Pryglass::DebugController>(), nullptr) << hit->Name();
    }

    engine::ScriptedInput::Tap(buttonAt);
    Frames(5);
    EXPECT_EQ(pressed, 0) << "the game's button under the box gets no tap";

    engine::ScriptedInput::Swipe(from, to, 0.3);
    // The board is checked on each frame, as a line could be started and dropped again before the
    // swipe ends. The limit of 40 steps keeps a stuck swipe from hanging the test.
    for (int i = 0; i < 40 && engine::ScriptedInput::Busy(); ++i) {
        Step();
        EXPECT_FALSE(board->IsDrawingLine());
    }
    Frames(2);
    EXPECT_TRUE(level.GetFoundAnswerLines().empty()) << "a swipe from the box draws no line";

    // Collapsed, the same touches reach the game again.
    box->ShrinkPanel();
    Step();
    engine::ScriptedInput::Tap(buttonAt);
    Frames(5);
    // Going from 0 to 1 also shows that the listener and the point were good, so the earlier 0 was
    // the box's doing.
    EXPECT_EQ(pressed, 1);
}

}  // namespace
