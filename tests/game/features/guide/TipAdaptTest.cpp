/*
 * Checks where the guide's arrow, hand and speech bubble land around a target. The fixture builds
 * a content object with a TipAdapt on it, and each test adds the children it needs before it calls
 * one of the SetFrom methods, which place them. Expected positions are written out from the sizes
 * given to those children, so changing a size means reworking the numbers.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/features/guide/JianTouCtrl.h"
#include "game/features/guide/TipAdapt.h"
#include "game/features/guide/HandCtrl.h"
#include "game/screens/UILevelMainView.h"
#include "game/ui/UIFixture.h"

using namespace engine;

namespace {

class TipAdaptTest : public qmtest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        content_ = GameObject::CreateUI("TipContent");
        tipAdapt_ = content_->AddComponent<TipAdapt>();
    }

    // Without a parent the child goes under the content object that holds the TipAdapt; the hand's
    // picture passes its own parent to sit one level deeper.
    RectTransform* AddChild(const char* name, Vector2 size, GameObject* parent = nullptr) {
        auto* go = GameObject::CreateUI(name, (parent ? parent : content_)->GetTransform());
        go->GetRectTransform()->SetSizeDelta(size);
        return go->GetRectTransform();
    }
    JianTouCtrl* AddArrow(float height = 40) { return AddChild("JianTou", {60, height})->GetGameObject()->AddComponent<JianTouCtrl>(); }
    RectTransform* Target() {
        auto* target = AddChild("Button", {200, 100});
        target->SetAnchoredPosition({0, 0});
        return target;
    }

    GameObject* content_ = nullptr;
    TipAdapt* tipAdapt_ = nullptr;
};

TEST_F(TipAdaptTest, InALevelTheArrowGoesAboveTheTargetAndTheBubbleAboveIt) {
    auto* arrow = AddArrow();
    auto* tip = AddChild("Tip", {200, 60});
    auto* target = Target();
    tipAdapt_->Align = TipAdapt::TipAlign::Center;
    tipAdapt_->SetFromLevelJianTou(target, target, 1);
    EXPECT_EQ(arrow->StartPos, Vector2(0, 95));
    EXPECT_EQ(arrow->EndPos, Vector2(0, 113));
    // Nothing here calls SetData on the arrow: the TipAdapt call itself has to put it at its start
    // and set it moving.
    EXPECT_EQ(arrow->GetRectTransform()->AnchoredPosition(), Vector2(0, 95));
    EXPECT_TRUE(arrow->CurrentTween().IsActive());
    EXPECT_EQ(tip->LocalPosition(), Vector3(0, 40 + 80 + 50, 0));
}

TEST_F(TipAdaptTest, ElsewhereTheArrowGoesBelowByItsOwnOffset) {
    auto* arrow = AddArrow();
    // Set before the call, which reads it while placing the arrow.
    arrow->Offest = {0, 10};
    auto* tip = AddChild("Tip", {200, 60});
    auto* target = Target();
    tipAdapt_->SetFromOtherJianTou(target, target, 1);
    EXPECT_EQ(arrow->StartPos, Vector2(0, -80));
    // Below the target the step is taken away instead of added: -80 goes to -98, where the arrow
    // above went from 95 to 113.
    EXPECT_EQ(arrow->EndPos, Vector2(0, -98));
    EXPECT_EQ(tip->LocalPosition(), Vector3(0, -80 - 40 - 50, 0));  // Zero alignment: x 0
}

TEST_F(TipAdaptTest, WithoutABubbleTheArrowIsStillPlacedAndBobs) {
    auto* arrow = AddArrow();
    // There is no Tip child and no rect to align to, and neither may keep the arrow from being
    // placed.
    tipAdapt_->SetFromLevelJianTou(Target(), nullptr, 1);
    EXPECT_EQ(arrow->StartPos, Vector2(0, 95));
    EXPECT_TRUE(arrow->CurrentTween().IsActive());
}

// The board is 400 wide around x 100, so it spans -100 to 300. A 200 wide bubble flush with its
// left edge would centre on 0, and the expected -8.5 is 8.5 further out; the right side mirrors
// this at 200 + 8.5. The scale applies to the board only: at 0.5 it spans -50 to 150, flush left
// is 50, and the result is 41.5.
TEST_F(TipAdaptTest, BubbleXFollowsTheAlignment) {
    auto* bubble = AddChild("Tip", {200, 60});
    auto* align = AddChild("Board", {400, 400});
    align->SetLocalPosition({100, 0, 0});
    struct Case {
        TipAdapt::TipAlign align;
        float scale, x;
    };
    for (auto c : {Case{TipAdapt::TipAlign::Left, 1, -8.5f}, Case{TipAdapt::TipAlign::Center, 1, 100},
                   Case{TipAdapt::TipAlign::Right, 1, 208.5f}, Case{TipAdapt::TipAlign::Zero, 1, 0},
                   Case{TipAdapt::TipAlign::Left, 0.5f, 41.5f}, Case{TipAdapt::TipAlign::Center, 0.5f, 50},
                   Case{TipAdapt::TipAlign::Right, 0.5f, 58.5f}}) {
        EXPECT_FLOAT_EQ(TipAdapt::CaucleXValue(c.align, bubble, align, c.scale), c.x) << static_cast<int>(c.align);
    }
}

TEST_F(TipAdaptTest, TheHandSwipesBetweenThePointsWithTheBubbleBelowItsStart) {
    WriteTemplate("UILevelMain", R"({"name": "UILevelMain", "rect": {}, "components": [{"type": "UILevelMainView"}]})");
    auto* manager = MakeManager();
    auto* handRect = AddChild("Shou", {100, 100});
    auto* hand = handRect->GetGameObject()->AddComponent<HandCtrl>();
    hand->Shou = AddChild("Image", {80, 120}, handRect->GetGameObject())->GetGameObject()->AddComponent<Image>();
    auto* tip = AddChild("Tip", {200, 60});
    // An odd starting place, so that a bubble left alone can be told from one that was moved to
    // zero.
    tip->SetLocalPosition({7, 7, 0});
    tipAdapt_->Align = TipAdapt::TipAlign::Center;

    // No level screen: the hand moves, the bubble cannot be placed.
    tipAdapt_->SetFromShou(10, 20, 300, 20);
    EXPECT_EQ(hand->StartPos, Vector2(10, 20));
    EXPECT_EQ(hand->EndPos, Vector2(300, 20));
    EXPECT_EQ(tip->LocalPosition(), Vector3(7, 7, 0));

    auto level = manager->OpenWindow<UILevelMainView::UILevelMain>();
    Step();
    ASSERT_TRUE(level->IsVisible());
    auto* board = AddChild("WordBoardContainer", {1018, 1018});
    board->SetLocalPosition({-40, 0, 0});
    // The template holds only the view component, so the board is handed to the view directly.
    level->View()->WordBoardContainer = board;
    tipAdapt_->SetFromShou(10, 20, 300, 20);
    // x is the board's own -40. y starts at the hand's 20 and goes down by the picture's height
    // 120, half the bubble's height 30 and a gap of 10, to -140.
    EXPECT_EQ(tip->LocalPosition(), Vector3(-40, 20 - 120 - 30 - 10, 0));
}

}  // namespace
