/*
 * Starts the real start scene without its services and checks how the failure is reported. The
 * error raised during the first frames must arrive in the failure event, the app's stored error,
 * the log and a view on top of the UI, with the same message in each. The app must stay in Init,
 * and the view's button must ask the player to quit.
 */
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/runtime/GameContext.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Player.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScreenPresenter.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/root/GameApp.h"
#include "game/root/StartScene.h"
#include "game/ui/window/UIManager.h"
#include "game/data/DataCenter.h"
#include "support/PlayerFixture.h"

namespace {

// The game's scene started for real, with nothing registered in the package
// registry: its first start-up step cannot find the analysis service.
class StartupErrorTest : public qmtest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        Plinthar::GameServices::GameContext::Reset();
        // Saves go to the fixture's temporary folder. As a member it is destroyed after TearDown
        // has run, so it is still there while the singletons are cleared.
        engine::AppInfo::SetPersistentDataPath(data_.Str());
        engine::AssetCatalog::Instance().Initialize(engine::AppInfo::AssetsPath());
        engine::Screen::SetSize(1080, 2135);
    }
    void TearDown() override {
        // The base goes first, so its own teardown still finds the data centre and the asset
        // catalogue in place.
        PlayerTest::TearDown();
        DataCenter::Instance().Deinit();
        engine::AssetCatalog::Instance().Reset();
        engine::AppInfo::Reset();
    }
    qmtest::TempDir data_;
};

TEST_F(StartupErrorTest, AFailedStartUpShowsItsMessageAndStopsWhereItWas) {
    engine::HeadlessRenderer backend(1080, 2135);
    engine::ScreenPresenter presenter(backend);
    qmtest::LogCapture log;
    GameApp* app = BuildStartScene();
    std::vector<std::string> raised;
    // Adding the listener after the scene is built is early enough, because start-up fails in the
    // frames that follow and not inside BuildStartScene.
    app->StartupFailedEvent.Add([&](const std::string& message) { raised.push_back(message); });
    Frames(5);

    const std::string message = "BiReport: no analysis service is registered.";
    // Comparing the whole list also proves that the event was raised just once.
    EXPECT_EQ(raised, std::vector<std::string>{message});
    EXPECT_EQ(app->StartupError(), message);
    EXPECT_TRUE(log.Contains("Start-up failed: " + message));
    EXPECT_EQ(app->GameStatus(), GameStatus::Init);

    auto* root = UI::UIManager::Instance()->UIRoot();
    auto* view = root->Find("UIStartupError");
    ASSERT_NE(view, nullptr);
    // Later siblings are drawn over earlier ones, so the last place puts the view in front.
    EXPECT_EQ(view->GetSiblingIndex(), root->ChildCount() - 1) << "the error lies over everything else";
    auto* text = view->Find("Panel/Message")->GetGameObject()->GetComponent<engine::Text>();
    EXPECT_EQ(text->GetText(), message);

    // The picture, for a person to look at with QM_STARTUP_ERROR_SHOT=FILE.
    if (const char* shot = std::getenv("QM_STARTUP_ERROR_SHOT")) {
        Step();
        presenter.SaveScreenshot(shot);
    }

    // Its one button ends the game.
    view->Find("Panel/btn_Quit")->GetGameObject()->GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(engine::Player::Instance().QuitRequested());
}

}  // namespace
