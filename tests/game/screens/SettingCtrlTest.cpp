/*
 * Checks that a settings switch shows the right picture for its state, and that flipping it saves
 * only when it belongs to a window.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/screens/SettingCtrl.h"
#include "game/services/BiReport.h"
#include "game/ui/audio/AudioManager.h"
#include "support/PlayerFixture.h"

using namespace engine;

namespace {

class SettingCtrlTest : public qmtest::PlayerTest {
protected:
    SettingCtrl* Make() {
        auto* go = GameObject::CreateUI("Switch");
        auto* ctrl = go->AddComponent<SettingCtrl>();
        ctrl->_Icon = go->AddComponent<Image>();
        ctrl->_On = Sprite::Create(std::make_shared<Texture>(4, 2), "on");
        ctrl->_Off = Sprite::Create(std::make_shared<Texture>(3, 2), "off");
        return ctrl;
    }
};

TEST_F(SettingCtrlTest, InitShowsThePoseAndChangeStatusSavesOnlyWithItsWindow) {
    int saves = 0;
    // Each save is counted through the switch_click report that goes with it.
    const auto handle = BiReport::Instance().OnEvent.Add([&saves](const std::string& name, const BiParams&) {
        if (name == "switch_click") ++saves;
    });
    // The sound setting outlives this test, so the switch is flipped twice, from on to off to on,
    // and must end at the value found here.
    const bool soundWas = AudioManager::Instance().IsSoundEnabled();
    UISetting window;
    auto* ctrl = Make();
    ctrl->Init(&window, UISettingView::SettingType::Sound, true);
    EXPECT_EQ(ctrl->_Icon->GetSprite()->name, "on");
    EXPECT_EQ(saves, 0) << "Init saves nothing";

    ctrl->ChangeStatus();
    EXPECT_FALSE(ctrl->_IsOn);
    EXPECT_EQ(ctrl->_Icon->GetSprite()->name, "off");
    ctrl->ChangeStatus();
    EXPECT_EQ(saves, 2);
    EXPECT_EQ(AudioManager::Instance().IsSoundEnabled(), soundWas);

    auto* lone = Make();
    // Starts off, so one flip must turn it on, while the count stays at the 2 saves made before.
    lone->Init(nullptr, UISettingView::SettingType::Music, false);
    lone->ChangeStatus();
    EXPECT_TRUE(lone->_IsOn) << "without a window it only animates and flips";
    EXPECT_EQ(saves, 2);
    // The listener refers to the local counter, so it must be gone before the function returns.
    BiReport::Instance().OnEvent.Remove(handle);
}

}  // namespace
