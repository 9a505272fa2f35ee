#include <cstdlib>
#include <string>

#include "engine/core/File.h"
#include "engine/input/Input.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/WindowRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/ui/ScreenPresenter.h"
#include "engine/ui/UIRenderer.h"
#include "support/DemoScene.h"
#include "support/PlayerFixture.h"
#include "support/ScreenshotCheck.h"

using namespace engine;

namespace {

// A quarter of the design size: every part of the demo, quickly drawn.
constexpr int kWidth = 270;
constexpr int kHeight = 534;
constexpr int kFrames = 10;

class DemoSceneTest : public qmtest::PlayerTest {
protected:
    // A fresh player and scene, the demo shown through `backend` for a few
    // frames on the manual clock.
    void Show(RenderBackend& backend) {
        Scene::Instance().Reset();
        Player::Instance().Reset();
        Scene::Instance().Reset();
        Input::Reset();
        P().UseManualClock(1.0 / 60.0);
        ScreenPresenter presenter(backend);
        qmdemo::BuildDemoScene();
        P().Run(kFrames);
        EXPECT_EQ(presenter.FramesPresented(), kFrames);
    }

    static ::testing::AssertionResult Near(const Texture& t, int x, int y, Color32 want, int tolerance = 2) {
        Color32 got = t.GetPixel(x, y);
        auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
        if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b) || off(got.a, want.a)) {
            return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << int(got.r) << "," << int(got.g)
                                                 << "," << int(got.b) << "," << int(got.a) << ", want " << int(want.r)
                                                 << "," << int(want.g) << "," << int(want.b) << "," << int(want.a);
        }
        return ::testing::AssertionSuccess();
    }
};

}  // namespace

TEST_F(DemoSceneTest, HeadlessScreenshotShowsTheTemplate) {
    HeadlessRenderer headless(kWidth, kHeight);
    Show(headless);
    EXPECT_EQ(Screen::Width(), kWidth);
    EXPECT_EQ(Screen::Height(), kHeight);

    qmtest::TempDir dir;
    auto file = dir.Path() / "demo.png";
    ScreenPresenter presenter(headless);
    presenter.SaveScreenshot(file);
    TexturePtr shot = ImageCodec::Decode(File::ReadAllBytes(file));
    ASSERT_TRUE(qmtest::SameImage(*shot, *headless.FrameTexture(), 0, "demo-png"));

    const Texture& t = *shot;
    // One canvas unit is a quarter pixel; y is down from the top.
    EXPECT_TRUE(Near(t, 4, 4, {0x22, 0x30, 0x4A, 255}));      // background
    EXPECT_TRUE(Near(t, 79, 471, {0x3F, 0xA3, 0x4D, 255}));   // the button, left of its label
    EXPECT_TRUE(Near(t, 45, 242, {0xE8, 0x4A, 0x5F, 255}));   // the row's first cell
    EXPECT_TRUE(Near(t, 55, 342, {0xF4, 0xF1, 0xDE, 255}));   // the panel at its end pose, fully shown
    // The grey cell is desaturated: its channels are equal.
    Color32 grey = t.GetPixel(225, 242);
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_EQ(grey.g, grey.b);
    // The picture is drawn (its corner colours differ from the background),
    // and the title and the label have white glyph pixels.
    EXPECT_FALSE(Near(t, 135, 40, {0x22, 0x30, 0x4A, 255}, 10));
    auto hasWhite = [&](int y0, int y1, int x0, int x1) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (Near(t, x, y, {255, 255, 255, 255}, 8)) return true;
        return false;
    };
    EXPECT_TRUE(hasWhite(140, 190, 20, 250));   // title
    EXPECT_TRUE(hasWhite(455, 490, 110, 160));  // "Play"
}

TEST_F(DemoSceneTest, AWindowShowsTheHeadlessPixels) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!driver || std::string(driver) != "x11") {
        GTEST_SKIP() << "needs an X display; CTest runs this under xvfb-run as engine_window_x11";
    }
    Texture shown;
    {
        WindowRenderer window({"Quillmarsh demo", kWidth, kHeight});
        ASSERT_EQ(window.WindowSize(), (Vector2Int{kWidth, kHeight})) << "the display is too small for the demo";
        Show(window);
        shown = window.ReadWindowPixels();
    }
    HeadlessRenderer headless(kWidth, kHeight);
    Show(headless);
    EXPECT_TRUE(qmtest::SameImage(shown, *headless.FrameTexture(), 0, "demo-window"));
}
