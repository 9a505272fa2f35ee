/*
 * Drives a travel widget that the fixture builds by hand and checks what its calls leave on the
 * ring image, the points text, the skin parent and the toast. SetUp wires those parts into the
 * controller; the tests then call it directly and step frames so that tweens can run. A listener
 * on the report events gathers scene values in scenes_, which the tap test compares in order. It
 * captures the fixture, so TearDown removes it first.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/LevelFixture.h"
#include "game/features/travel/AirplaneCtrl.h"
#include "game/features/travel/TravelCtrl.h"
#include "game/ui/shell/ToastManager.h"

namespace {

// The travel widget and its airplane, made under the UI root as a
// template would make them.
class TravelCtrlTest : public qmtest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        handle_ = BiReport::Instance().OnEvent.Add([this](const std::string& name, const BiParams& p) {
            for (const auto& [k, v] : p) {
                if (k == "scene") scenes_.push_back(name + " " + std::get<std::string>(v));
            }
        });
        auto* root = engine::GameObject::CreateUI("Travel", manager_->UIRoot());
        ring_ = engine::GameObject::CreateUI("Plan", root->GetTransform())->AddComponent<engine::Image>();
        points_ = engine::GameObject::CreateUI("Travel", root->GetTransform())->AddComponent<engine::Text>();
        skin_ = engine::GameObject::CreateUI("Skin", root->GetTransform())->GetRectTransform();
        ctrl_ = root->AddComponent<TravelCtrl>();
        ctrl_->_Plan = ring_;
        ctrl_->_Travel = points_;
        ctrl_->_SkinParent = skin_;
    }
    void TearDown() override {
        BiReport::Instance().OnEvent.Remove(handle_);
        Frames(4 * 60);  // the toast goes
        ToastManager::Instance().Deinit();
        LevelFixture::TearDown();
    }

    TravelCtrl* ctrl_ = nullptr;
    engine::Image* ring_ = nullptr;
    engine::Text* points_ = nullptr;
    engine::RectTransform* skin_ = nullptr;
    std::vector<std::string> scenes_;
    engine::EventHandle handle_ = 0;
};

TEST_F(TravelCtrlTest, PlayWithNoTimeSetsTheRingAtOnceAndAPositiveOneFillsItFromTheStart) {
    // No frame is stepped between the call and the check, so Play itself has to write the 0.4.
    EXPECT_FALSE(ctrl_->Play(0.1f, 0.4f, 0.0f).has_value());
    EXPECT_FLOAT_EQ(ring_->FillAmount(), 0.4f);

    auto tween = ctrl_->Play(0.2f, 0.8f, 0.5f);
    ASSERT_TRUE(tween.has_value());
    EXPECT_FLOAT_EQ(ring_->FillAmount(), 0.2f);
    Frames(40);
    EXPECT_FLOAT_EQ(ring_->FillAmount(), 0.8f);
    EXPECT_FALSE(tween->IsActive() && tween->IsPlaying());
}

TEST_F(TravelCtrlTest, ThePointsCountUpAsPlainIntegers) {
    ctrl_->PlayTravelPoints(10, 40, 0.5f);
    std::vector<std::string> shown;
    for (int i = 0; i < 40; ++i) {
        Step();
        shown.push_back(points_->GetText());
    }
    EXPECT_EQ(shown.back(), "40");
    // The text of each of the 40 frames is scanned, so a single fraction such as 12.5 on the way
    // up fails the test.
    for (const auto& s : shown) EXPECT_EQ(s.find('.'), std::string::npos) << s;
    ctrl_->SetTravelPoints(7);
    EXPECT_EQ(points_->GetText(), "7");
}

TEST_F(TravelCtrlTest, ATapReportsWhereTheWidgetIsAndTellsNothingMoreWhileTheRingFills) {
    auto filling = ctrl_->Play(0.0f, 1.0f, 1.0f);
    ctrl_->_parentName = "UIHome";
    ctrl_->ShowToast();
    EXPECT_FALSE(ToastManager::Instance().IsHasToast()) << "no toast while the ring fills";
    // 70 frames outlast the one-second fill, so the second tap meets a ring at rest.
    Frames(70);
    ctrl_->_parentName = "UISettle";
    ctrl_->ShowToast();
    // The first tap is reported too, although it showed no toast. The parent name picks the scene:
    // UIHome gives home, UISettle gives classic_success.
    EXPECT_EQ(scenes_, (std::vector<std::string>{"travel_points_click home", "travel_points_click classic_success"}));
    EXPECT_TRUE(ToastManager::Instance().IsHasToast());
}

TEST_F(TravelCtrlTest, TheSkinOfThePlaceIsPlacedBehindTheRing) {
    Frames(5);
    ASSERT_NE(ctrl_->CurrentSkinObj(), nullptr);
    EXPECT_EQ(ctrl_->CurrentSkinObj()->GetTransform()->Parent(), skin_);
    ctrl_->ShowOrChangeSkin();  // replaces it
    Frames(5);
    EXPECT_EQ(skin_->ChildCount(), 1);
}

TEST_F(TravelCtrlTest, TheAirplaneRidesTheRingClockwise) {
    auto* plane = engine::GameObject::CreateUI("Airplane", ctrl_->GetTransform())->AddComponent<AirplaneCtrl>();
    plane->_fillImage = ring_;
    plane->_radius = 200.0f;
    // A quarter fill, clockwise from the top, points right, so radius 200 puts the plane at (200,
    // 0). With _isUp false it sits opposite, at (-200, 0), with the same rotation.
    ring_->SetFillAmount(0.25f);
    for (bool up : {true, false}) {
        SCOPED_TRACE(up);
        plane->_isUp = up;
        plane->Follow();
        const auto p = plane->GetTransform()->LocalPosition();
        EXPECT_NEAR(p.x, up ? 200.0f : -200.0f, 1e-3);
        EXPECT_NEAR(p.y, 0.0f, 1e-3);
        // Adding 360 before fmod turns -90 into 270, so either form of the angle passes.
        const float z = std::fmod(plane->GetTransform()->LocalEulerAngles().z + 360.0f, 360.0f);
        EXPECT_NEAR(z, 270.0f, 1e-2) << "turned by -90 degrees";
    }
}

}  // namespace
