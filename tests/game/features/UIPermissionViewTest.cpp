#include <string>

#include <gtest/gtest.h>

#include "engine/render/HeadlessRenderer.h"
#include "engine/ui/ScreenPresenter.h"
#include "game/LevelFixture.h"
#include "game/features/UIPermissionView.h"
#include "platform/gallery/NativeGallery.h"
#include "support/ScreenshotCheck.h"

namespace {

using Gallery = platform::NativeGallery;

class UIPermissionViewTest : public qmtest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // The gallery keeps its counts behind static calls, so they would carry over from one test
        // to the next without a reset on both sides.
        Gallery::Reset();
    }
    void TearDown() override {
        manager_->CloseWindow<UIPermission>();
        Gallery::Reset();
        LevelFixture::TearDown();
    }
    std::shared_ptr<UIPermission> Open() {
        auto window = manager_->OpenWindow<UIPermission>();
        Frames(3);
        EXPECT_TRUE(window->IsVisible());
        return window;
    }
    bool IsOpen() const { return manager_->GetWindow<UIPermission>() != nullptr; }
};

TEST_F(UIPermissionViewTest, TheSettingsButtonClosesAtOnceAndTheCloseButtonAfterItsAnimation) {
    auto window = Open();
    // No frame is stepped between the click and the check, so the closing must happen inside the
    // click.
    window->View()->OnButtonClick("btn_Setting");
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(Gallery::SettingsOpened(), 1);
    EXPECT_EQ(Gallery::Saves().size(), 0u) << "nothing is saved again by itself";

    window = Open();
    auto* ani = window->View()->Ani;
    window->View()->OnButtonClick("btn_Close");
    ASSERT_NE(ani->CurrentClip(0), nullptr);
    EXPECT_EQ(ani->CurrentClip(0)->Name(), "UISetting_close");
    Frames(6);  // 0.1 s of the 0.2 s clip
    EXPECT_TRUE(IsOpen());
    // Together with the six frames before, 18 frames or 0.3 seconds have passed, which is beyond
    // the end of the clip.
    Frames(12);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(Gallery::SettingsOpened(), 1);
}

TEST_F(UIPermissionViewTest, TheWindowAsDrawn) {
    // The renderer and presenter exist before the window opens and the presenter is declared
    // second, as it draws through the renderer.
    engine::HeadlessRenderer backend(1080, 2135);
    engine::ScreenPresenter presenter(backend);
    auto window = Open();
    Frames(30);
    auto shot = qmtest::SaveArtefactScreenshot(presenter, "permission.png");
    ASSERT_NE(shot, nullptr);
    EXPECT_GT(shot->GetPixel(540, 1000).r, 200) << "the panel is light";
    EXPECT_LT(shot->GetPixel(30, 30).r, 60) << "the backdrop darkens the screen";
}

}  // namespace
