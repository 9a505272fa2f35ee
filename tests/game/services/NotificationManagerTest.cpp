/*
 * Drives focus changes through the player and checks what the game's NotificationManager does on a
 * return to the app: a push_click report when a notification caused it, and a cleared tray either
 * way. The fixture's focus handler copies id_ into the module, the manager reads it from there,
 * and the report handler collects the ids in pushes_. The order matters: the fixture's handler is
 * added before Init, so the id is in place when the manager looks.
 */
#include <gtest/gtest.h>

#include "core/notifications/NotificationsModule.h"
#include "core/threading/AppEventHost.h"
#include "engine/core/Player.h"
#include "game/LevelFixture.h"
#include "game/services/NotificationManager.h"
#include "platform/android/NotificationManager.h"

namespace {

using platform::android::LaunchIntent;
using platform::android::NotificationIntentData;
using AndroidNotifications = platform::android::NotificationManager;

class NotificationManagerTest : public qmtest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        StartServices();
        AndroidNotifications::Reset();
        LaunchIntent::Set(std::nullopt);
        module_ = std::make_shared<Corvelle::Notifications::NotificationsModule>();
        Plinthar::GameServices::GameContext::RegisterPackage(module_);
        // The package's own focus handler, which learns the notification
        // that brought the app back, runs before the game's.
        Plinthar::GameServices::AppEventHost::Instance()->OnApplicationFocusEvent.Add([this](bool focused) {
            // Losing focus writes nothing here, so the id being gone after Focus(false) is the
            // manager's doing.
            if (focused) module_->SetLastNotificationId(id_);
        });
        reportHandle2_ = BiReport::Instance().OnEvent.Add([this](const std::string& name, const BiParams& params) {
            if (name == "push_click") pushes_.push_back(std::get<std::string>(params.at(0).second));
        });
    }
    void TearDown() override {
        // The handler captures this fixture and BiReport is a shared instance, so it has to be
        // removed before the fixture dies.
        BiReport::Instance().OnEvent.Remove(reportHandle2_);
        NotificationManager::Instance().Deinit();
        Plinthar::GameServices::AppEventHost::DestroySingleton();
        AndroidNotifications::Reset();
        LaunchIntent::Set(std::nullopt);
        LevelFixture::TearDown();
    }
    void Focus(bool focused) { engine::Player::Instance().SendFocus(focused); }

    std::shared_ptr<Corvelle::Notifications::NotificationsModule> module_;
    std::optional<std::string> id_;
    std::vector<std::string> pushes_;
    engine::EventHandle reportHandle2_ = 0;
};

TEST_F(NotificationManagerTest, OnlyAReturnThroughANotificationSendsPushClickAndEveryReturnClearsTheTray) {
    // An id present before Init belongs to the launch: Init forgets it, and the first return by
    // the icon must not report it.
    module_->SetLastNotificationId("launch");  // read by the start-up reports
    NotificationManager::Instance().Init();
    EXPECT_EQ(module_->LastNotificationId(), std::nullopt);
    EXPECT_EQ(AndroidNotifications::CancelAllCount(), 1);

    Focus(false);
    Focus(true);  // by the icon
    EXPECT_TRUE(pushes_.empty());
    EXPECT_EQ(AndroidNotifications::CancelAllCount(), 2);

    Focus(false);
    id_ = "1234";
    Focus(true);  // by a notification
    EXPECT_EQ(pushes_, std::vector<std::string>{"1234"});
    EXPECT_EQ(AndroidNotifications::CancelAllCount(), 3);

    Focus(false);  // leaving forgets it
    EXPECT_EQ(module_->LastNotificationId(), std::nullopt);
    // With id_ empty the next return hands over nullopt, so the count of pushes stays at one while
    // the tray is cleared a fourth time.
    id_.reset();
    Focus(true);
    EXPECT_EQ(pushes_.size(), 1u);
    EXPECT_EQ(AndroidNotifications::CancelAllCount(), 4);
}

}  // namespace
