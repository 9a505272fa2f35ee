#include <vector>

#include <gtest/gtest.h>

#include "debugbox/DebugBox.h"
#include "debugbox/DebugController.h"
#include "debugbox/DebugInjectorAttribute.h"
#include "debugbox/DebugGui.h"
#include "debugbox/UIFactory.h"
#include "debugbox/legacy/DebugWindow.h"
#include "debugbox/legacy/ObsoleteDebugBox.h"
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

// A tall immediate-mode page that keeps touches from the game.
class TallLegacyPage : public Pryglass::Box::IDebugPanel {
public:
    std::string Title() const override { return "Tall"; }
    int Priority() const override { return 0; }
    int Height() const override { return 800; }
    bool InterceptTouchEvent() const override { return true; }
    void OnInitialized() override {}
    void OnEnable() override {}
    void OnDraw() override { Pryglass::Box::DebugGui::Label("tall"); }
    void OnDisable() override {}
    void OnDestroy() override {}
};

class DebugBoxInputTest : public qmtest::LevelFixture {
protected:
    void TearDown() override {
        DebugBoxToolKit::Reset();
        Pryglass::Annotation::DebugInjectorAttribute::Reset();
        LevelFixture::TearDown();
    }
    // Level 2 past its tutorial, touch input, a game button under the box's
    // middle part (its taps counted) and the ends of the level's first word.
    bool Aim() {
        for (int i = 0; i < 3; ++i) DataCenter::Instance().GuideSaveData().SetCompletedStep(1);
        level_ = &Enter(2);
        engine::Input::SetTouchSupported(true);
        auto window = manager_->GetWindow<UILevelMain>();
        if (!window || !window->View() || !window->View()->Board()) return false;
        board_ = window->View()->Board();
        engine::Button* under = nullptr;
        for (auto* button : window->View()->GetGameObject()->GetComponentsInChildren<engine::Button>()) {
            const auto at = ScreenCentre(button->GetRectTransform());
            // Below the box's top edge, above its bottom one.
            const bool covered = at.y > 80 && at.y < static_cast<float>(engine::Screen::Height()) - 260;
            if (button->IsInteractable() && button->GetGameObject()->ActiveInHierarchy() && covered) under = button;
        }
        if (!under) return false;
        under->onClick.AddListener([this] { ++pressed_; });
        buttonAt_ = ScreenCentre(under->GetRectTransform());
        const auto& line = level_->GetWordMap()->Lines[0];
        from_ = board_->ContentToScreen(board_->CellCenter(line.EndPoint1));
        to_ = board_->ContentToScreen(board_->CellCenter(line.EndPoint2));
        return true;
    }
    // Swipes the first word across the box: no line starts.
    void SwipeDrawsNoLine() {
        engine::ScriptedInput::Swipe(from_, to_, 0.3);
        for (int i = 0; i < 40 && engine::ScriptedInput::Busy(); ++i) {
            Step();
            EXPECT_FALSE(board_->IsDrawingLine());
        }
        Frames(2);
        EXPECT_TRUE(level_->GetFoundAnswerLines().empty()) << "a swipe over the box draws no line";
    }
    static engine::Vector2 ScreenCentre(engine::RectTransform* rect) {
        engine::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        const auto centre = (corners[0] + corners[2]) * 0.5f;
        return engine::RectTransformUtility::WorldToScreenPoint(nullptr, centre);
    }

    LevelManager* level_ = nullptr;
    WordBoardRenderer* board_ = nullptr;
    int pressed_ = 0;
    engine::Vector2 buttonAt_, from_, to_;
};

TEST_F(DebugBoxInputTest, TheExpandedBoxTakesEveryTouchOverIt) {
    // A game button and the board's cells lie under the box once expanded.
    ASSERT_TRUE(Aim());
    Pryglass::Annotation::DebugInjectorAttribute::Register<TallPage>();
    DebugBox::Run();
    engine::SettleBackgroundWork();
    Frames(3);
    auto* box = DebugBoxToolKit::Debugger();
    ASSERT_NE(box, nullptr);
    box->ExpandPanel();
    Frames(40);
    for (auto at : {buttonAt_, from_, to_}) {
        ASSERT_FALSE(engine::EventSystem::Instance().RaycastAll(at).empty());
        auto* hit = engine::EventSystem::Instance().RaycastAll(at).front().gameObject;
        EXPECT_NE(hit->GetComponentInParent<Pryglass::DebugController>(), nullptr) << hit->Name();
    }

    engine::ScriptedInput::Tap(buttonAt_);
    Frames(5);
    EXPECT_EQ(pressed_, 0) << "the game's button under the box gets no tap";
    SwipeDrawsNoLine();

    // Collapsed, the same touches reach the game again.
    box->ShrinkPanel();
    Step();
    engine::ScriptedInput::Tap(buttonAt_);
    Frames(5);
    EXPECT_EQ(pressed_, 1);
}

TEST_F(DebugBoxInputTest, TheImmediateModeBoxKeepsTouchesWhileItsPageInterceptsThem) {
    ASSERT_TRUE(Aim());
    // Collapsed, the frame-rate button in its corner leaves the game its taps.
    Pryglass::Annotation::DebugInjectorAttribute::Register<TallLegacyPage>();
    DebugBox::RunLegacy();
    engine::SettleBackgroundWork();
    Frames(3);
    auto* host = Pryglass::Box::ObsoleteDebugBox::Instance();
    ASSERT_NE(host, nullptr);
    EXPECT_FALSE(host->InterceptsTouches());
    engine::ScriptedInput::Tap(buttonAt_);
    Frames(5);
    EXPECT_EQ(pressed_, 1) << "beside the box the game gets its tap";

    host->FindWindow<Pryglass::Box::DebugWindow>()->OpenDebugPanel(0);
    Frames(5);
    EXPECT_TRUE(host->InterceptsTouches());
    for (auto at : {buttonAt_, from_, to_}) {
        const auto hits = engine::EventSystem::Instance().RaycastAll(at);
        ASSERT_FALSE(hits.empty());
        EXPECT_EQ(hits.front().gameObject, host->GetGameObject()) << hits.front().gameObject->Name();
    }
    engine::ScriptedInput::Tap(buttonAt_);
    Frames(5);
    EXPECT_EQ(pressed_, 1) << "the game's button under the box gets no tap";
    SwipeDrawsNoLine();
}

}  // namespace
