/*
 * Checks how the UI adapter turns the size and safe area of a screen into an aspect level, a notch
 * offset and a status bar height, and how it moves and scales rect transforms by them. The results
 * are static, so a test sets up the manager, the safe area and the platform before it calls Init
 * and reads them. Adapting then applies them to one target, while the background sizing works from
 * the screen alone. The last test goes the whole way, through a window whose template carries the
 * adapter component.
 */
#include <gtest/gtest.h>

#include "engine/core/AppInfo.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ComponentRegistry.h"
#include "game/ui/window/UIAdapter.h"
#include "game/ui/window/UIViewWindow.h"
#include "game/ui/UIFixture.h"

using namespace engine;

namespace uitest {
class UIAdaptedView : public UI::UIView {
public:
    class UIAdapted : public UI::UIViewWindow<UIAdaptedView> {};
};
}  // namespace uitest

namespace {

class UIAdapterTest : public qmtest::UIFixture {
protected:
    void TearDown() override {
        // The platform set by a test is static state; without this reset the iOS deductions would
        // leak into later tests.
        AppInfo::Reset();
        UIFixture::TearDown();
    }
};

struct LevelCase {
    int width, height;
    AdapterLevel level;
};

class UIAdapterLevelTest : public UIAdapterTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(UIAdapterLevelTest, AspectClassFromHeightOverWidth) {
    auto [width, height, level] = GetParam();
    MakeManager(width, height);
    UIAdapter::Init();
    EXPECT_EQ(UIAdapter::Level, level);
}

// The ratios are 1.78, 1.33, 1.55, 1.87, 2.17 and 1.85. They pin the edges: 1.55 is still Pad,
// 1.85 is still Normal and 1.87 is already Other.
INSTANTIATE_TEST_SUITE_P(Screens, UIAdapterLevelTest,
                         ::testing::Values(LevelCase{1080, 1920, AdapterLevel::Normal}, LevelCase{1536, 2048, AdapterLevel::Pad},
                                           LevelCase{1000, 1550, AdapterLevel::Pad}, LevelCase{1000, 1870, AdapterLevel::Other},
                                           LevelCase{1080, 2340, AdapterLevel::Other}, LevelCase{1080, 2000, AdapterLevel::Normal}));

TEST_F(UIAdapterTest, NotchIsTheUnsafeTopStripInCanvasUnits) {
    MakeManager(540, 1170);  // matches width: half a canvas unit a pixel
    UIAdapter::Init();
    EXPECT_EQ(UIAdapter::AdapterNotch, 0.0f);  // all of the screen is safe

    // The safe area starts at the bottom and is 1120 high, so 50 of the 1170 pixels are cut off at
    // the top; at scale 0.5 that makes 100 units.
    Screen::SetSafeArea({0, 0, 540, 1120});
    UIAdapter::Init();
    EXPECT_FLOAT_EQ(UIAdapter::AdapterNotch, 100.0f);
    EXPECT_EQ(UIAdapter::AdapterNotchVec2, Vector2(0, -100));
    EXPECT_EQ(UIAdapter::StatusBar, 0.0f);

    // On an iPhone the status bar takes 30 units and 65 pixels of the strip.
    AppInfo::SetPlatform(RuntimePlatform::IOS);
    UIAdapter::Init();
    EXPECT_FLOAT_EQ(UIAdapter::AdapterNotch, -30.0f);  // a 50-pixel strip less 65
    EXPECT_EQ(UIAdapter::StatusBar, 30.0f);
    EXPECT_EQ(UIAdapter::StatusBarVec2, Vector2(0, 30));
}

TEST_F(UIAdapterTest, AdaptingShiftsStretchedAndAnchoredTargetsEachTime) {
    MakeManager(1080, 2340);
    Screen::SetSafeArea({0, 0, 1080, 2240});
    AppInfo::SetPlatform(RuntimePlatform::IOS);
    UIAdapter::Init();  // notch 35, status bar 30, level Other
    auto* stretched = GameObject::CreateUI("Top")->GetRectTransform();
    stretched->SetAnchorMin({0, 0});
    stretched->SetAnchorMax({1, 1});
    stretched->SetOffsetMin({0, 0});
    stretched->SetOffsetMax({0, 0});
    auto* anchored = GameObject::CreateUI("Title")->GetRectTransform();
    anchored->SetAnchoredPosition({10, 500});

    UIAdapter::Adapting({stretched, true, true, {}});
    // The top edge moves down by the notch and the bottom edge up by the status bar, so a
    // stretched target shrinks at both ends.
    EXPECT_EQ(stretched->OffsetMax(), Vector2(0, -35));
    EXPECT_EQ(stretched->OffsetMin(), Vector2(0, 30));

    // Only the entry of the current level counts. The Pad entry is there to show that its offset
    // of 100 and scale of 1 are left out.
    AdapterItem item{anchored, true, false, {{AdapterLevel::Pad, {100, 100}, 1}, {AdapterLevel::Other, {5, 0}, 0.5f}}};
    UIAdapter::Adapting(item);
    // x is 10 + 5 from the Other entry, y is 500 less the notch of 35; the entry's 0.5 comes on
    // top of a scale of 1.
    EXPECT_EQ(anchored->AnchoredPosition(), Vector2(15, 465));
    EXPECT_EQ(anchored->LocalScale(), Vector3(1.5f, 1.5f, 1.5f));
    UIAdapter::Adapting(item);
    // The shift starts from the present position, not from a remembered one, so a caller that
    // adapts twice moves the target twice.
    EXPECT_EQ(anchored->AnchoredPosition(), Vector2(20, 430));

    UIAdapter::Adapting({nullptr, true, true, {}});  // no target: nothing
}

TEST_F(UIAdapterTest, BackgroundCoversTheScreenAt1080To2280) {
    auto* bg = GameObject::CreateUI("Bg")->GetRectTransform();
    MakeManager(1080, 1920);
    UIAdapter::AdaptingBg(bg);
    EXPECT_EQ(bg->AnchorMin(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(bg->AnchorMax(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(bg->SizeDelta(), Vector2(1080, 2280) / canvas_->ScaleFactor());

    Scene::Instance().Reset();
    bg = GameObject::CreateUI("Bg")->GetRectTransform();
    MakeManager(540, 1200);  // r 2.22: k is the height's, scale 0.5
    UIAdapter::AdaptingBg(bg);
    // The larger of the two ratios wins: 540 / 1080 is 0.5, 1200 / 2280 is about 0.526. The width
    // becomes about 1137 units, wider than the 1080 of the screen, and the height exactly fills
    // it.
    float k = 1200.0f / 2280.0f;
    EXPECT_FLOAT_EQ(bg->SizeDelta().x, 1080 * k / 0.5f);
    EXPECT_FLOAT_EQ(bg->SizeDelta().y, 2400.0f);
    UIAdapter::AdaptingBg(nullptr);
}

TEST_F(UIAdapterTest, AViewArrivingOnAShownWindowIsAdaptedAndEmptyTargetsAreReported) {
    ComponentRegistry::Instance().Register<uitest::UIAdaptedView>("UIAdaptedView");
    WriteTemplate("UIAdapted", R"({"name": "UIAdapted", "rect": {},
        "components": [{"type": "UIAdaptedView"},
                       {"type": "UIAdapter", "AdapterItems": [{"Item": "Title", "IsFitNotch": true}, {}]}],
        "children": [{"name": "Title", "rect": {"pos": [0, 900]}}]})");
    qmtest::LogCapture log;
    auto* manager = MakeManager(1080, 2340);
    Screen::SetSafeArea({0, 0, 1080, 2240});
    UIAdapter::Init();
    auto window = manager->OpenWindow<uitest::UIAdaptedView::UIAdapted>();
    Step();
    ASSERT_TRUE(window->IsVisible());
    auto* title = window->View()->GetTransform()->Find("Title")->GetGameObject()->GetRectTransform();
    // 900 less the full strip of 2340 - 2240 = 100 pixels at scale 1; the 65 pixels come off on
    // iOS only.
    EXPECT_EQ(title->AnchoredPosition(), Vector2(0, 800));
    EXPECT_TRUE(log.Contains("预制体：UIAdapted 上有空的适配目标，请检查！！！"));
}

}  // namespace
