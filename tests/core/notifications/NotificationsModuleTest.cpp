/*
 * Drives the notifications module through the static NotificationManager, MessagingService and
 * LaunchIntent, which feed it messages and show what it asked for. SetUp resets that static state
 * and records analytics events in sent_. Start then registers the settings and the module,
 * subscribes to its three callbacks, initialises it and runs a few frames. Tests that need other
 * settings or a launch intent set them before calling Start. What the module raises ends up in
 * received_, expired_ or clicked_.
 */
#include <gtest/gtest.h>

#include "analytics/AnalysisModule.h"
#include "support/runtime/RuntimeFixture.h"
#include "core/notifications/AndroidService.h"
#include "core/notifications/FirebaseService.h"
#include "core/notifications/NotificationsModule.h"
#include "core/runtime/GameContext.h"
#include "core/settings/SettingStore.h"
#include "platform/android/NotificationManager.h"
#include "platform/sdk/FirebaseSdk.h"
#include "platform/sdk/MessagingService.h"

namespace {

using namespace Corvelle::Notifications;
using Plinthar::GameServices::GameContext;
using Plinthar::GameServices::SettingStore;
using Plinthar::GameServices::Status;
using platform::android::LaunchIntent;
using platform::android::NotificationIntentData;
using platform::android::NotificationManager;
using platform::sdk::MessagingService;
using platform::sdk::RemoteMessage;

struct Sent {
    std::string name;
    std::vector<std::pair<std::string, std::string>> parameters;
};

// A pending record that counts its firing.
struct Pending : AppNotification {
    // Points at a counter in the test body, which must outlive this record.
    int* fired;
    // Only the id and the send time vary between tests; the source is fixed to Game_Channel and
    // there is no badge.
    Pending(std::string id, std::optional<engine::DateTime> sendTime, int* counter)
        : AppNotification(std::move(id), "t", "c", "", "Game_Channel", std::nullopt, sendTime), fired(counter) {}
    void OnFired() override { ++*fired; }
};

class NotificationsTest : public qmtest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        NotificationManager::Reset();
        MessagingService::Reset();
        LaunchIntent::Set(std::nullopt);
        // This flag is static and would carry over from an earlier module, so it is set before
        // each start that should count as a first opening.
        NotificationsModule::SetIsFirstOpened(true);
        analysis_ = std::make_shared<Corvelle::Analysis::AnalysisModule>();
        GameContext::RegisterPackage(analysis_);
        analysis_->InitAPI();
        // Subscribed before Start, because the launch event has already been sent by the time
        // Start returns.
        analysis_->OnSendEvent().Add([this](const Corvelle::Analysis::EventInfo& e) {
            Sent s{e.EventName, {}};
            for (const auto& p : e.Parameters) {
                if (p.Key().starts_with("lib_")) continue;  // the sending road's own three
                const auto& v = p.GetValue();
                // Only string values are kept; an absent value or one of another type becomes "?",
                // so a comparison fails visibly instead of throwing.
                s.parameters.emplace_back(p.Key(), v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : "?");
            }
            sent_.push_back(s);
        });
        // Created here but registered only in Start, which leaves a test room to change it first.
        settings_ = std::make_shared<NotificationsSetting>();
    }
    void TearDown() override {
        module_.reset();
        NotificationManager::Reset();
        MessagingService::Reset();
        LaunchIntent::Set(std::nullopt);
        RuntimeTest::TearDown();
    }

    // Settings are registered before the module exists, and the callbacks are added before
    // InitAPI, since a launch notification is clicked during start-up and would otherwise be
    // missed. It may be called again within one test, after module_ has been reset.
    NotificationsModule& Start() {
        SettingStore::RegisterSettings(settings_);
        module_ = std::make_shared<NotificationsModule>();
        GameContext::RegisterPackage(module_);
        module_->OnReceiveNotification.Add([this](NotificationPtr n) { received_.push_back(n); });
        module_->OnExpiredNotification.Add([this](NotificationPtr n) { expired_.push_back(n); });
        module_->OnClickedNotification.Add([this](NotificationPtr n) { clicked_.push_back(n); });
        module_->InitAPI();
        Frames(3);  // Firebase starts after the first frame
        return *module_;
    }

    // The badge is sent as the text "3" and has to come out as the number 3.
    static RemoteMessage Push(std::string id, std::vector<std::pair<std::string, std::string>> data = {}) {
        RemoteMessage m;
        m.MessageId = std::move(id);
        m.Notification = RemoteMessage::NotificationPart{"Title", "Body", "3"};
        m.Data = std::move(data);
        return m;
    }
    // The integer id becomes text in the raised record, so 7 arrives as "7". The default channel
    // is the one the module registers at start.
    static NotificationIntentData Local(int id, std::string channel = "Game_Channel") {
        NotificationIntentData intent;
        intent.Id = id;
        intent.Channel = std::move(channel);
        intent.Notification.Title = "Local";
        intent.Notification.IntentData = "local-data";
        return intent;
    }
    int Launches() const {
        int n = 0;
        // The comparison adds 1 for each launch event and 0 for the others.
        for (const auto& s : sent_) n += s.name == "lib_app_launch";
        return n;
    }

    std::shared_ptr<Corvelle::Analysis::AnalysisModule> analysis_;
    std::shared_ptr<NotificationsSetting> settings_;
    std::shared_ptr<NotificationsModule> module_;
    std::vector<Sent> sent_;
    std::vector<NotificationPtr> received_, expired_, clicked_;
};

TEST_F(NotificationsTest, StartRegistersTheChannelAndReportsTheLaunchOnce) {
    auto& module = Start();
    EXPECT_EQ(module.CurrentStatus(), Status::Initialized);
    auto channels = NotificationManager::Channels();
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0].Id, "Game_Channel");
    EXPECT_EQ(channels[0].Name, "Default Game Channel");
    EXPECT_EQ(channels[0].Description, "Generic notifications");
    EXPECT_EQ(channels[0].Importance, 3);
    EXPECT_EQ(channels[0].LockScreenVisibility, 1);
    EXPECT_TRUE(channels[0].CanShowBadge && channels[0].EnableVibration);
    EXPECT_FALSE(channels[0].EnableLights || channels[0].CanBypassDnd);
    EXPECT_TRUE(NotificationManager::PermissionRequests().empty());  // authOnLaunch is off

    // A count of one also guarantees that sent_ has a first element to read below.
    ASSERT_EQ(Launches(), 1);
    EXPECT_EQ(sent_[0].parameters,
              (std::vector<std::pair<std::string, std::string>>{{"from", "other"}, {"item", "unknown"}}));
    // Losing and regaining focus must not report the launch a second time.
    P().SendFocus(false);
    P().SendFocus(true);
    Step();
    EXPECT_EQ(Launches(), 1);
}

TEST_F(NotificationsTest, LaunchFromANotificationIsClickedOnceAndNamesItsRoad) {
    struct Case {
        std::string channel;
        std::string from;
    };
    for (const auto& c : {Case{"Game_Channel", "local_push"}, Case{"other_channel", "fcm"}}) {
        SCOPED_TRACE(c.channel);
        // The old module and the recorded lists are cleared so that each case counts from zero.
        module_.reset();
        sent_.clear();
        clicked_.clear();
        NotificationsModule::SetIsFirstOpened(true);
        // Must be in place before Start, which is when the launch intent is picked up.
        LaunchIntent::Set(Local(7, c.channel));
        Start();
        ASSERT_EQ(clicked_.size(), 1u);
        EXPECT_EQ(clicked_[0]->Id(), "7");
        ASSERT_EQ(Launches(), 1);
        // The first parameter is "from": Game_Channel gives local_push, and the other channel
        // gives fcm.
        EXPECT_EQ(sent_[0].parameters[0].second, c.from);
        P().SendFocus(false);
        P().SendFocus(true);
        EXPECT_EQ(clicked_.size(), 1u);  // the same notification clicks once
    }
}

TEST_F(NotificationsTest, PushArrivingTwiceIsRaisedOnceMerged) {
    auto& module = Start();
    // The first arrival is held back, waiting for a possible second copy with the same id.
    MessagingService::DeliverMessage(Push("m1"));
    EXPECT_TRUE(received_.empty());
    EXPECT_EQ(module.WaitingCount(), 1u);

    // The same notification again, by the Android road, with its own data.
    auto second = std::make_shared<AppNotification>("m1", "Title", "Body", "second-data", "second-source", 0, std::nullopt);
    // The matching id "m1" ends the wait at once, and the raised record carries the source and
    // intent data of this second copy.
    module.OnNotificationReceived(second);
    ASSERT_EQ(received_.size(), 1u);
    EXPECT_EQ(received_[0]->Source(), "second-source");
    EXPECT_EQ(received_[0]->IntentData(), "second-data");
    EXPECT_EQ(module.WaitingCount(), 0u);
    // 150 frames at 1/60 s make 2.5 s, enough for a leftover waiting copy to be raised if the
    // merge had not removed it.
    Frames(150, 1.0 / 60.0);  // past the merge window
    EXPECT_EQ(received_.size(), 1u);
}

TEST_F(NotificationsTest, PushArrivingOnceIsRaisedAfterTheMergeWindow) {
    Start();
    MessagingService::DeliverMessage(Push("m2", {{"a", "1"}}));
    Frames(110);  // 1.83 s
    EXPECT_TRUE(received_.empty());
    // 125 frames in all, about 2.08 s, so the window closes somewhere between 1.83 s and that
    // point.
    Frames(15);
    ASSERT_EQ(received_.size(), 1u);
    EXPECT_EQ(received_[0]->Source(), "fcm");
    // The data pairs are written as compact JSON without spaces, hence the nine characters checked
    // next.
    EXPECT_EQ(received_[0]->IntentData(), R"({"a":"1"})");
    EXPECT_EQ(received_[0]->IntentData().size(), 9u);
    EXPECT_EQ(received_[0]->BadgeNumber(), 3);
}

TEST_F(NotificationsTest, LocalAndPendingNotificationsAreRaisedAtOnce) {
    auto& module = Start();
    // A local notification skips the merge window, so no frame has to pass before it is raised.
    NotificationManager::Deliver(Local(1));
    ASSERT_EQ(received_.size(), 1u);
    EXPECT_EQ(module.WaitingCount(), 0u);

    int fired = 0;
    auto pending = std::make_shared<Pending>("2", std::nullopt, &fired);
    module.PendingNotifications.push_back(pending);
    // Id 2 matches the pending record "2" although the channels differ; the match fires the record
    // and removes it from the list.
    NotificationManager::Deliver(Local(2, "elsewhere"));
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(module.PendingNotifications.empty());
    ASSERT_EQ(received_.size(), 2u);
    EXPECT_NE(received_[1], pending);  // the arriving record, not the pending one
    EXPECT_EQ(received_[1]->Source(), "elsewhere");
}

TEST_F(NotificationsTest, PendingRecordsExpireOnlyWithAPastSendTime) {
    auto& module = Start();
    int fired = 0;
    // Five seconds in the past, so the next step finds it overdue.
    auto past = std::make_shared<Pending>("p", engine::DateTime::Now().AddSeconds(-5), &fired);
    // Without a send time a record cannot become overdue and stays in the list.
    auto never = std::make_shared<Pending>("n", std::nullopt, &fired);
    module.PendingNotifications = {never, past};
    Step();
    ASSERT_EQ(expired_.size(), 1u);
    EXPECT_EQ(expired_[0], past);
    ASSERT_EQ(module.PendingNotifications.size(), 1u);
    // The expired record has left the list, so more frames do not raise it again.
    Frames(10);
    EXPECT_EQ(expired_.size(), 1u);
    // Expiring is not firing: OnFired runs for neither record.
    EXPECT_EQ(fired, 0);
}

TEST_F(NotificationsTest, MessagesWithoutANotificationPartOrWithABadBadge) {
    Start();
    // Its Notification part is never set, so the message is dropped and only "b" is raised below.
    RemoteMessage dataOnly;
    dataOnly.MessageId = "d";
    dataOnly.Data = {{"k", "v"}};
    MessagingService::DeliverMessage(dataOnly);
    auto bad = Push("b");
    // A badge that is not a number counts as 0 and does not stop the message.
    bad.Notification->Badge = "lots";
    MessagingService::DeliverMessage(bad);
    // 130 frames are about 2.17 s, past the merge window.
    Frames(130);
    ASSERT_EQ(received_.size(), 1u);
    EXPECT_EQ(received_[0]->Id(), "b");
    EXPECT_EQ(received_[0]->BadgeNumber(), 0);
    EXPECT_EQ(received_[0]->IntentData(), "{}");

    // The whole text must be an integer that fits: "12x" gives 0 and not 12, and 99999999999 is
    // too large and gives 0 as well.
    EXPECT_EQ(FirebaseService::BadgeOf("-12"), -12);
    EXPECT_EQ(FirebaseService::BadgeOf("12x"), 0);
    EXPECT_EQ(FirebaseService::BadgeOf("99999999999"), 0);
    EXPECT_EQ(FirebaseService::BadgeOf(""), 0);
}

TEST_F(NotificationsTest, RegistrationTokenIsNeverLogged) {
    // With all levels on, a line cannot be missing merely because the mask filtered it.
    settings_->SetLogLevel(Plinthar::GameServices::LogLevel::All);
    qmtest::LogCapture log;
    Start();
    MessagingService::DeliverToken("secret-token-123");
    Step();
    // Shows that the token's arrival was logged at all, which gives the next check its meaning.
    EXPECT_TRUE(log.Contains("Registration Token"));
    EXPECT_FALSE(log.Contains("secret-token-123"));
}

TEST_F(NotificationsTest, ServiceSwitchesAndPermission) {
    // Both switches are set before Start, since they decide what happens during start-up.
    settings_->AndroidSetting->authOnLaunch = true;
    settings_->FirebaseSetting->SetEnable(false);
    auto& module = Start();
    EXPECT_EQ(NotificationManager::PermissionRequests(),
              std::vector<std::string>{"android.permission.POST_NOTIFICATIONS"});
    // GetServices finds services by type whether or not they were started; asking for the shared
    // interface below returns both.
    auto firebase = module.GetServices<FirebaseService>();
    ASSERT_EQ(firebase.size(), 1u);
    EXPECT_EQ(firebase[0]->CurrentStatus(), Status::Idle);  // switched off: never started
    EXPECT_EQ(module.GetServices<AndroidService>().at(0)->CurrentStatus(), Status::Initialized);
    EXPECT_EQ(module.GetServices<INotificationsService>().size(), 2u);
    MessagingService::DeliverMessage(Push("ignored"));
    // Waits past the merge window, so an empty list means the message was ignored and not just
    // held back.
    Frames(130);
    EXPECT_TRUE(received_.empty());

    // Granted already: nothing is asked.
    NotificationManager::SetPermissionGranted("android.permission.POST_NOTIFICATIONS", true);
    module.GetServices<AndroidService>().at(0)->RequestAuthorization();
    // The one request is still the one made at launch.
    EXPECT_EQ(NotificationManager::PermissionRequests().size(), 1u);
}

TEST_F(NotificationsTest, FailedFirebaseLeavesLocalNotificationsWorking) {
    // Set before Start so that the Firebase service meets it while starting and ends as
    // InitializeFailed.
    platform::sdk::FirebaseSdk::SetDependencyStatus(2);
    auto& module = Start();
    Frames(3);
    // One failed service does not fail the module as a whole.
    EXPECT_EQ(module.CurrentStatus(), Status::Initialized);
    EXPECT_EQ(module.GetServices<FirebaseService>().at(0)->CurrentStatus(), Status::InitializeFailed);
    NotificationManager::Deliver(Local(5));
    EXPECT_EQ(received_.size(), 1u);
}

}  // namespace
