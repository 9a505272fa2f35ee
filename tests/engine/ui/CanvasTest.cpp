/*
 * Checks how a canvas derives its scale and rectangle from the screen, and how canvas groups
 * combine along the parent chain. Screen size and scaler settings feed the scale factor, and the
 * root canvas is the screen size divided by that factor. Results are read straight after each
 * change, without running a frame, so they have to be up to date on every query. Screen is global
 * state, so a test that depends on a size other than the fixture's sets it itself.
 */
#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "support/PlayerFixture.h"

using namespace engine;

namespace {

class CanvasTest : public qmtest::PlayerTest {
protected:
    // Builds a root canvas, with a scaler only if the caller passes a pointer to receive it.
    // Without one the scale factor is set on the canvas directly.
    Canvas* MakeRoot(CanvasScaler** scaler = nullptr) {
        auto* go = GameObject::CreateUI("Root");
        auto* canvas = go->AddComponent<Canvas>();
        if (scaler) {
            *scaler = go->AddComponent<CanvasScaler>();
            (*scaler)->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
            (*scaler)->SetReferenceResolution({1080, 2135});
        }
        return canvas;
    }
};

// The ratios of screen to reference are blended by the match value: 0 takes the width's, 1 the
// height's. For 540 by 1920 they are 0.5 and about 0.899, and half way gives the root of their
// product, about 0.671, where the average would be about 0.700. Expand takes the smaller ratio and
// Shrink the larger.
TEST_F(CanvasTest, ScalerMatchesWidthOrHeightOnALogScale) {
    using Match = CanvasScaler::ScreenMatchMode;
    struct Case {
        const char* name;
        int width, height;
        Match mode;
        float match;
        float scale;
    };
    const Case cases[] = {
        {"tall phone, width", 1080, 1920, Match::MatchWidthOrHeight, 0, 1.0f},
        {"tall phone, height", 1080, 1920, Match::MatchWidthOrHeight, 1, 1920.0f / 2135},
        {"short phone, height", 1080, 1800, Match::MatchWidthOrHeight, 1, 1800.0f / 2135},
        {"short phone, width", 1080, 1800, Match::MatchWidthOrHeight, 0, 1.0f},
        {"double size", 2160, 4270, Match::MatchWidthOrHeight, 0.3f, 2.0f},
        // Halfway on a log scale is the geometric mean, not the average.
        {"half way", 540, 1920, Match::MatchWidthOrHeight, 0.5f, std::sqrt(0.5f * 1920.0f / 2135)},
        {"expand", 1080, 1800, Match::Expand, 0, 1800.0f / 2135},
        {"shrink", 1080, 1800, Match::Shrink, 0, 1.0f},
    };
    CanvasScaler* scaler = nullptr;
    Canvas* canvas = MakeRoot(&scaler);
    // Size, mode and match are set anew for each case, since they all share one scaler.
    for (const auto& c : cases) {
        Screen::SetSize(c.width, c.height);
        scaler->SetScreenMatchMode(c.mode);
        scaler->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f) << c.name;
        // The canvas covers the screen in its own units.
        Rect r = canvas->GetRectTransform()->GetRect();
        // At double size, 2160 / 2 gives back the reference width of 1080.
        EXPECT_NEAR(r.width, c.width / c.scale, 0.01f) << c.name;
        EXPECT_NEAR(r.height, c.height / c.scale, 0.01f) << c.name;
    }

    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
    scaler->SetScaleFactor(2);
    Screen::SetSize(1080, 2135);
    EXPECT_EQ(canvas->ScaleFactor(), 2);
    // With a constant scale the reference resolution plays no part: 1080 / 2 and 2135 / 2.
    EXPECT_EQ(canvas->GetRectTransform()->GetRect().size(), (Vector2{540, 1067.5f}));
    EXPECT_THROW(scaler->SetReferenceResolution({0, 100}), std::invalid_argument);
}

TEST_F(CanvasTest, RootCanvasCoversTheScreenAndFollowsIt) {
    Canvas* canvas = MakeRoot();
    canvas->SetScaleFactor(2);
    auto* panel = GameObject::CreateUI("Panel", canvas->GetTransform())->GetRectTransform();
    panel->SetAnchorMin({0, 0});
    panel->SetAnchorMax({1, 1});
    // Anchors on opposite corners and no size delta make the panel exactly as large as its canvas.
    panel->SetSizeDelta({0, 0});

    Vector3 corners[4];
    panel->GetWorldCorners(corners);
    // Corner 0 is the bottom left and corner 2 the top right. World corners are in screen pixels,
    // while the panel's own rectangle is in canvas units, half as many at scale 2.
    EXPECT_EQ(corners[0], (Vector3{0, 0, 0}));
    EXPECT_EQ(corners[2], (Vector3{1080, 2135, 0}));
    EXPECT_EQ(panel->GetRect().size(), (Vector2{540, 1067.5f}));

    Screen::SetSize(800, 1600);
    panel->GetWorldCorners(corners);
    EXPECT_EQ(corners[2], (Vector3{800, 1600, 0}));
    EXPECT_EQ(canvas->PixelRect(), (Rect{0, 0, 800, 1600}));
    // Its own values are not the canvas's to keep.
    canvas->GetRectTransform()->SetSizeDelta({1, 1});
    // The canvas overrides the size just written with the screen's, 800 / 2 by 1600 / 2.
    EXPECT_EQ(canvas->GetRectTransform()->SizeDelta(), (Vector2{400, 800}));

    // A nested canvas is laid out like any rectangle and shares the scale.
    auto* nested = GameObject::CreateUI("Nested", panel)->AddComponent<Canvas>();
    nested->GetRectTransform()->SetSizeDelta({10, 10});
    EXPECT_FALSE(nested->IsRootCanvas());
    EXPECT_EQ(nested->RootCanvas(), canvas);
    EXPECT_EQ(nested->ScaleFactor(), 2);
    EXPECT_EQ(nested->GetRectTransform()->SizeDelta(), (Vector2{10, 10}));

    // Disabled, the canvas lets go of its rectangle.
    canvas->SetEnabled(false);
    // A disabled canvas no longer counts as a parent canvas, so the nested one becomes a root.
    EXPECT_TRUE(nested->IsRootCanvas());
    canvas->GetRectTransform()->SetSizeDelta({1, 1});
    EXPECT_EQ(canvas->GetRectTransform()->SizeDelta(), (Vector2{1, 1}));
}

TEST_F(CanvasTest, CanvasGroupsCombineUpToOneThatIgnoresItsParents) {
    auto* top = GameObject::CreateUI("Top");
    auto* middle = GameObject::CreateUI("Middle", top->GetTransform());
    auto* leaf = GameObject::CreateUI("Leaf", middle->GetTransform());
    auto* g1 = top->AddComponent<CanvasGroup>();
    auto* g2 = middle->AddComponent<CanvasGroup>();
    g1->SetAlpha(0.5f);
    g2->SetAlpha(0.4f);
    // Alphas multiply along the chain: 0.5 * 0.4 = 0.2.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.2f);
    g1->SetInteractable(false);
    // One group that is not interactable is enough to block everything below it, while blocking
    // raycasts is a separate flag and stays as it was.
    EXPECT_FALSE(CanvasGroup::EffectiveInteractable(leaf));
    EXPECT_TRUE(CanvasGroup::EffectiveBlocksRaycasts(leaf));

    g2->SetIgnoreParentGroups(true);
    // The ignoring group still applies its own values; only the groups above it drop out.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.4f);
    EXPECT_TRUE(CanvasGroup::EffectiveInteractable(leaf));

    g2->SetEnabled(false);  // a disabled group counts for nothing, its flag included
    // With the middle group out, its ignore flag no longer shields the leaf, and the top group's
    // 0.5 applies again.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.5f);
    EXPECT_FALSE(CanvasGroup::EffectiveInteractable(leaf));

    g1->SetAlpha(1.7f);
    // Alpha is clamped to 1 when it is set, so a product of alphas cannot rise above 1 this way.
    EXPECT_EQ(g1->Alpha(), 1.0f);
    // An object without a group gets the neutral value, 1.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(GameObject::Create("Alone")), 1.0f);
}

}  // namespace
