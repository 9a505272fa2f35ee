/*
 * Checks the components that fit views to the screen and animate them, both alone and as built
 * from JSON templates. The layout tests set up small RectTransform trees, step the clock, and
 * compare positions, bounds and scales with values worked out by hand. The template tests register
 * the game's components before they instantiate anything, since the JSON names them by type. Notch
 * measurements and the platform flag are shared state, so they are reset after use.
 */
#include <cmath>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ViewTemplate.h"
#include "game/ui/window/AdaptiveContentScaler.h"
#include "game/root/GameComponents.h"
#include "game/root/GameWiring.h"
#include "game/ui/window/CovertAdapt.h"
#include "game/ui/effects/EffectComponents.h"
#include "game/features/guide/JianTouCtrl.h"
#include "game/ui/window/UIAdapter.h"
#include "game/ui/window/UIView.h"
#include "game/services/ABTestManager.h"
#include "engine/ui/Image.h"
#include "support/PlayerFixture.h"

using namespace engine;

namespace {

class FrameworkComponentsTest : public qmtest::PlayerTest {
protected:
    void TearDown() override {
        // The notch values are static and would shift the layouts of later tests if they were left
        // set.
        UIAdapter::ResetMeasurements();
        PlayerTest::TearDown();
    }

    static RectTransform* Child(GameObject* parent, const char* name, Vector2 pos, Vector2 size, bool active = true) {
        auto* go = GameObject::CreateUI(name, parent->GetTransform());
        auto* rt = go->GetRectTransform();
        rt->SetAnchoredPosition(pos);
        rt->SetSizeDelta(size);
        go->SetActive(active);
        return rt;
    }
};

// An anchored element gets the notch height added to y, 60 + 40 = 100. A stretched one has the
// notch vector taken off its upper offset, -40 - (-40) = 0.
TEST_F(FrameworkComponentsTest, CovertAdaptUndoesTheNotchShift90MillisecondsAfterItStarts) {
    UIAdapter::AdapterNotch = 40;
    UIAdapter::AdapterNotchVec2 = {0, -40};
    auto* anchoredGo = GameObject::CreateUI("Title");
    anchoredGo->GetRectTransform()->SetAnchoredPosition({0, 60});
    anchoredGo->AddComponent<CovertAdapt>();
    auto* stretchedGo = GameObject::CreateUI("Top");
    auto* stretched = stretchedGo->GetRectTransform();
    stretched->SetAnchorMin({0, 0});
    stretched->SetAnchorMax({1, 1});
    stretched->SetOffsetMax({0, -40});
    stretchedGo->AddComponent<CovertAdapt>();
    Step(0.01);  // they start
    // 80 ms after the start nothing has moved. The next 20 ms reach 100 ms, so the two steps
    // enclose the delay of 90 ms.
    Step(0.08);
    EXPECT_EQ(anchoredGo->GetRectTransform()->AnchoredPosition(), Vector2(0, 60));
    Step(0.02);
    EXPECT_EQ(anchoredGo->GetRectTransform()->AnchoredPosition(), Vector2(0, 100));
    EXPECT_EQ(stretched->OffsetMax(), Vector2(0, 0));
}

// The scale is viewport size over content size, capped at 1. Width gives 800 / 1600 = 0.5 and
// Height 600 / 1200 = 0.5. Min takes the smaller of 800 / 1600 and 600 / 1800, which is 1/3. For
// the small item the ratios are 4 and 6, so it stays at 1.
TEST_F(FrameworkComponentsTest, ContentScalerShrinksToTheViewportButNeverEnlarges) {
    struct Case {
        AdaptiveContentScaler::FitMode mode;
        Vector2 childSize;
        float expected;
    };
    for (auto c : {Case{AdaptiveContentScaler::FitMode::Min, {200, 100}, 1.0f},
                   Case{AdaptiveContentScaler::FitMode::Width, {1600, 100}, 0.5f},
                   Case{AdaptiveContentScaler::FitMode::Height, {100, 1200}, 0.5f},
                   Case{AdaptiveContentScaler::FitMode::Min, {1600, 1800}, 1.0f / 3.0f}}) {
        auto* viewport = GameObject::CreateUI("Viewport");
        viewport->GetRectTransform()->SetSizeDelta({800, 600});
        auto* content = GameObject::CreateUI("Content", viewport->GetTransform());
        // The content stays inactive until the mode and children are in place, so the scaler first
        // runs on the finished tree.
        content->SetActive(false);
        auto* scaler = content->AddComponent<AdaptiveContentScaler>();
        scaler->fitMode = c.mode;
        Child(content, "Item", {0, 0}, c.childSize);
        // At x = 5000 this child would widen the bounds to over 10000 and shrink every case, so
        // counting it by mistake could not go unnoticed.
        Child(content, "Hidden", {5000, 0}, {100, 100}, false);  // inactive children do not count
        content->SetActive(true);
        Step();
        EXPECT_NEAR(content->GetRectTransform()->LocalScale().x, c.expected, 1e-5) << c.childSize.x;
        EXPECT_EQ(content->GetRectTransform()->LocalScale().z, 1.0f);
    }
}

TEST_F(FrameworkComponentsTest, ContentBoundsAreSymmetricAboutThePivotAndPadded) {
    auto* content = GameObject::CreateUI("Content");
    auto* scaler = content->AddComponent<AdaptiveContentScaler>();
    scaler->PanddingWidth = 10;
    scaler->PanddingHeight = 5;
    Child(content, "A", {100, 0}, {50, 20});  // x from 75 to 125
    Child(content, "B", {-20, 30}, {10, 10});
    // The farthest edge on each axis sets both sides. A reaches x = 125 and B reaches y = 35, and
    // the padding makes that 135 and 40, so the rect runs from (-135, -40) with a size of 270 by
    // 80.
    EXPECT_EQ(scaler->CalculateLocalBounds(), Rect(-135, -40, 270, 80));
    EXPECT_THROW(
        {
            scaler->fitMode = static_cast<AdaptiveContentScaler::FitMode>(7);
            scaler->GetFinalScale(1, 1, 1, 1);
        },
        std::invalid_argument);
}

// Three layouts that cannot be measured: no parent, a parent of zero width, and content whose
// single child is inactive. Each has its own message, and none of them stops the others from being
// handled in the same step.
TEST_F(FrameworkComponentsTest, ContentScalerReportsWhatItCannotMeasure) {
    qmtest::LogCapture log;
    GameObject::CreateUI("Orphan")->AddComponent<AdaptiveContentScaler>();
    auto* flat = GameObject::CreateUI("Flat");
    flat->GetRectTransform()->SetSizeDelta({0, 100});
    GameObject::CreateUI("Content", flat->GetTransform())->AddComponent<AdaptiveContentScaler>();
    auto* viewport = GameObject::CreateUI("Viewport");
    auto* content = GameObject::CreateUI("Content", viewport->GetTransform());
    content->GetRectTransform()->SetLocalScale({0.7f, 0.7f, 1});
    Child(content, "Off", {0, 0}, {1000, 1000}, false);
    content->AddComponent<AdaptiveContentScaler>();
    Step();
    EXPECT_TRUE(log.Contains("AdaptiveContentScaler找不到父节点"));
    EXPECT_TRUE(log.Contains("[AdaptiveContentScaler] 父节点大小为0，不做计算"));
    EXPECT_TRUE(log.Contains("[AdaptiveContentScaler] 包围盒大小为0，可能没有激活的子物体。"));
    // With no bounds to divide by, the scale set beforehand has to survive.
    EXPECT_FLOAT_EQ(content->GetRectTransform()->LocalScale().x, 0.7f);
}

TEST_F(FrameworkComponentsTest, RotateAniTurnsClockwiseBySpeedPerSecond) {
    auto* go = GameObject::CreateUI("Loading");
    go->AddComponent<RotateAni>()->Speed = 90;
    Frames(5, 0.1);
    float z = go->GetTransform()->EulerAngles().z;
    // Half a second at 90 degrees a second turns clockwise by 45, which is -45. Adding 360 before
    // the remainder gives 315 whichever way the angle is reported.
    EXPECT_NEAR(std::fmod(z + 360.0f, 360.0f), 315.0f, 0.5f);
}

TEST_F(FrameworkComponentsTest, CloseAnimationWaitLastsThePlayingClip) {
    auto* go = Instantiate(nlohmann::json::parse(R"({"name": "Dialog", "rect": {}, "components": [{"type": "Animator",
        "clips": [{"name": "close", "length": 0.5, "curves": [{"path": "", "property": "alpha", "keys": [[0, 1], [0.5, 0]]}]}],
        "layers": [{"name": "Base", "defaultState": "Close", "states": [{"name": "Close", "clip": "close"}]}]}]})"));
    auto* animator = go->GetComponent<Animator>();
    bool called = false;
    // The wait takes its length from the clip being played, 0.5 s: still pending after 0.3 s and
    // done after 0.6 s.
    auto wait = UI::UIView::WaitForCloseAnimationEnd(animator, [&] { called = true; });
    Step(0.3);
    EXPECT_FALSE(wait.IsCompleted());
    Step(0.3);
    EXPECT_TRUE(wait.IsCompleted());
    EXPECT_TRUE(called);

    // Without an animator the wait is complete at once. The callback would set `called` to false,
    // so the flag staying true shows that it did not run.
    auto none = UI::UIView::WaitForCloseAnimationEnd(nullptr, [&] { called = false; });
    EXPECT_TRUE(none.IsCompleted());
    EXPECT_TRUE(called);  // no clip: no call
}

TEST_F(FrameworkComponentsTest, AndroidTweaksApplyOnlyOnAndroid) {
    RegisterGameComponents();
    WireGame();  // the tweaks ask the experiment groups through the game's root
    const char* tree = R"({"name": "Mask", "rect": {}, "components": [
        {"type": "Image", "color": "#336699"}, {"type": "MaskUITest"},
        {"type": "Animator", "clips": [{"name": "idle"}, {"name": "test", "length": 1}],
         "layers": [{"name": "Base", "defaultState": "Idle",
                     "states": [{"name": "Idle", "clip": "idle"}, {"name": "ABTest17", "clip": "test"}]}]},
        {"type": "MaskAniTest"}]})";
    for (bool android : {false, true}) {
        // The platform is chosen before the tree is made, so the components find it set when they
        // start. A new tree for each pass keeps the alpha and animator state of one platform out
        // of the other.
        ABTestManager::Instance().SetIsAndroid(android);
        auto* go = Instantiate(nlohmann::json::parse(tree));
        Step();
        auto color = go->GetComponent<Image>()->GetColor();
        EXPECT_FLOAT_EQ(color.a, android ? 0.6509804f : 1.0f);
        // Blue keeps the template's value on both platforms, so the tweak touches alpha and leaves
        // this channel alone.
        EXPECT_FLOAT_EQ(color.b, 0x99 / 255.0f);
        EXPECT_EQ(go->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).IsName("ABTest17"), android);
    }
    // The platform flag lives in a singleton, and the last pass left it on Android.
    ABTestManager::Instance().Deinit();
}

// The JSON keys must match the field names letter for letter, including "Offest" and
// "PanddingWidth". An enum is given by its name, as "Width" is for fitMode.
TEST_F(FrameworkComponentsTest, TemplatesCarryTheFrameworkComponents) {
    RegisterGameComponents();
    auto* go = Instantiate(nlohmann::json::parse(R"({"name": "Tip", "rect": {}, "components": [
        {"type": "JianTouCtrl", "Offest": [0, 10], "isAutoPlay": true},
        {"type": "RotateAni", "Speed": 5},
        {"type": "AdaptiveContentScaler", "fitMode": "Width", "PanddingWidth": 3, "ShowTestRect": "Outline"}],
        "children": [{"name": "Outline"}]})"));
    EXPECT_EQ(go->GetComponent<JianTouCtrl>()->Offest, Vector2(0, 10));
    EXPECT_TRUE(go->GetComponent<JianTouCtrl>()->isAutoPlay);
    EXPECT_EQ(go->GetComponent<RotateAni>()->Speed, 5.0f);
    auto* scaler = go->GetComponent<AdaptiveContentScaler>();
    EXPECT_EQ(scaler->fitMode, AdaptiveContentScaler::FitMode::Width);
    // The template gives this reference as a name. It has to resolve to the child's RectTransform,
    // although the child appears after the components in the JSON.
    EXPECT_EQ(scaler->ShowTestRect.Get(), go->GetTransform()->Find("Outline")->GetGameObject()->GetRectTransform());
}

}  // namespace
