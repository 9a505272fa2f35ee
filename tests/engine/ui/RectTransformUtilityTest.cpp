/*
 * Converts points between window, screen, world and rectangle-local space and compares them with
 * positions worked out by hand. The fixture places one box on a scaled canvas, and ScreenOf
 * predicts where a box-local point appears on screen without calling the engine. ExpectLocal then
 * sends such a screen point through the utility and expects the original local point back. The
 * same predictions serve for the overlay canvas and for canvases seen through a camera.
 */
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransformUtility.h"
#include "support/PlayerFixture.h"

using namespace engine;
using RTU = RectTransformUtility;

namespace {

// A root canvas on a 1080 x 1920 screen scaled to a 1080 x 2135 design by
// height (factor 0.8993), with a 200 x 100 box 100 units right of and 300
// above the centre.
class RectTransformUtilityTest : public qmtest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        Screen::SetSize(1080, 1920);
        auto* root = GameObject::CreateUI("Root");
        canvas = root->AddComponent<Canvas>();
        auto* scaler = root->AddComponent<CanvasScaler>();
        scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080, 2135});
        // A match of 1 lets the height alone decide the scale; the width has no say.
        scaler->SetMatchWidthOrHeight(1);
        // Worked out here rather than read from the scaler, so a wrong scale factor in the engine
        // shows up as a mismatch.
        scale = 1920.0f / 2135.0f;
        box = GameObject::CreateUI("Box", root->GetTransform())->GetRectTransform();
        box->SetSizeDelta({200, 100});
        box->SetAnchoredPosition({100, 300});
    }
    // The screen point of a box-local point.
    Vector2 ScreenOf(Vector2 local) const {
        // The screen's centre is (540, 960) and y runs up. The box's own centre lands at 540 + 100
        // * 0.8993 = 629.93 and 960 + 300 * 0.8993 = 1229.79. The formula knows nothing of the
        // box's rotation.
        return {540 + (100 + local.x) * scale, 960 + (300 + local.y) * scale};
    }
    void ExpectLocal(Vector2 screen, const Camera* camera, Vector2 expected, const char* what) {
        Vector2 local;
        // A failed ASSERT leaves this helper but not the calling test, which goes on with its next
        // point.
        ASSERT_TRUE(RTU::ScreenPointToLocalPointInRectangle(box, screen, camera, local)) << what;
        EXPECT_NEAR(local.x, expected.x, 0.01f) << what;
        EXPECT_NEAR(local.y, expected.y, 0.01f) << what;
    }
    Canvas* canvas = nullptr;
    RectTransform* box = nullptr;
    float scale = 1;
};

TEST_F(RectTransformUtilityTest, OverlayScreenPointsMapToLocalPoints) {
    // The last point lies far outside the 200 x 100 box. The conversion must still succeed,
    // because it maps onto the rectangle's plane and does not test for containment.
    for (Vector2 local : {Vector2{0, 0}, Vector2{-100, -50}, Vector2{99, 49}, Vector2{300, -400}}) {
        ExpectLocal(ScreenOf(local), nullptr, local, "overlay");
    }
    Vector2 screen = RTU::WorldToScreenPoint(nullptr, box->Position());
    EXPECT_NEAR(screen.x, ScreenOf({0, 0}).x, 0.01f);
    EXPECT_NEAR(screen.y, ScreenOf({0, 0}).y, 0.01f);

    // The box reaches 100 units sideways and 50 up and down from its centre, so these points fall
    // one unit inside or outside an edge.
    EXPECT_TRUE(RTU::RectangleContainsScreenPoint(box, ScreenOf({-99, -49})));
    EXPECT_FALSE(RTU::RectangleContainsScreenPoint(box, ScreenOf({101, 0})));
    EXPECT_FALSE(RTU::RectangleContainsScreenPoint(box, ScreenOf({0, 51})));

    // A turned box: a point right of its centre lies above it on screen.
    box->SetLocalEulerAngles({0, 0, 90});
    // A quarter turn counter-clockwise carries local (50, 0) to an offset of (0, 50) from the
    // centre, and ScreenOf takes that unrotated offset.
    ExpectLocal(ScreenOf({0, 50}), nullptr, {50, 0}, "turned");
}

TEST_F(RectTransformUtilityTest, WindowPointsAreFlippedScreenPoints) {
    // The flip is height - y with the full height, so 0 maps to 1920 rather than 1919, and x is
    // left alone. Applying it twice gives the start again: 70, 1850, 70.
    EXPECT_EQ(RTU::WindowToScreenPoint({10, 0}), (Vector2{10, 1920}));
    EXPECT_EQ(RTU::WindowToScreenPoint({10, 1920}), (Vector2{10, 0}));
    EXPECT_EQ(RTU::ScreenToWindowPoint(RTU::WindowToScreenPoint({3, 70})), (Vector2{3, 70}));
}

TEST_F(RectTransformUtilityTest, CameraCanvasesGoThroughTheirCamera) {
    struct Case {
        const char* name;
        bool orthographic;
        Vector3 cameraPosition;
    };
    // The perspective camera also stands off the axis, so the canvas has to follow the camera's
    // position to fill its view.
    for (auto c : {Case{"orthographic", true, {0, 0, -50}}, Case{"perspective", false, {3, -2, -50}}}) {
        auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
        camera->SetOrthographic(c.orthographic);
        camera->SetOrthographicSize(8);
        camera->GetTransform()->SetPosition(c.cameraPosition);
        canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(camera);
        canvas->SetPlaneDistance(40);
        EXPECT_EQ(canvas->EventCamera(), camera);

        // The canvas fills the camera's view at the plane distance.
        Vector3 corners[4];
        canvas->GetRectTransform()->GetWorldCorners(corners);
        // Corner 0 is the bottom left and corner 2 the diagonally opposite top right; together
        // they pin the canvas to the whole screen.
        Vector2 bottomLeft = RTU::WorldToScreenPoint(camera, corners[0]);
        Vector2 topRight = RTU::WorldToScreenPoint(camera, corners[2]);
        EXPECT_NEAR(bottomLeft.x, 0, 0.05f) << c.name;
        EXPECT_NEAR(bottomLeft.y, 0, 0.05f) << c.name;
        EXPECT_NEAR(topRight.x, 1080, 0.05f) << c.name;
        EXPECT_NEAR(topRight.y, 1920, 0.05f) << c.name;
        // The canvas lies 40 in front of a camera at z = -50, so at z = -10.
        EXPECT_NEAR(canvas->GetTransform()->Position().z, c.cameraPosition.z + 40, 1e-3f) << c.name;

        // So the same screen points land on the same local points.
        for (Vector2 local : {Vector2{0, 0}, Vector2{-100, -50}, Vector2{250, 80}}) {
            ExpectLocal(ScreenOf(local), camera, local, c.name);
        }
        // The way back: a box-local point goes to world space and through the camera, and must
        // land where ScreenOf predicts.
        Vector2 back = RTU::WorldToScreenPoint(camera, box->TransformPoint({20, 10, 0}));
        EXPECT_NEAR(back.x, ScreenOf({20, 10}).x, 0.05f) << c.name;
        EXPECT_NEAR(back.y, ScreenOf({20, 10}).y, 0.05f) << c.name;
        // Each round removes its own camera, so the next one starts without a leftover. The
        // pointer must not be used after this.
        Object::DestroyImmediate(camera->GetGameObject());
    }
}

}  // namespace
