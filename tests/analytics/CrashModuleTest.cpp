/*
 * Checks that a crash key raised through the module's event waits for Firebase and is then set in
 * Crashlytics, and that no key is set when Firebase fails to start.
 */
#include "analytics/AnalyticsFixture.h"
#include "analytics/CrashModule.h"
#include "platform/sdk/CrashlyticsSdk.h"
#include "platform/sdk/FirebaseSdk.h"

using namespace Corvelle::Analysis;

namespace {

class CrashModuleTest : public qmtest::AnalyticsTest {};

TEST_F(CrashModuleTest, AKeyRaisedBeforeFirebaseIsReadyIsSetOnceItIs) {
    qmtest::LogCapture log;
    CrashModule module;
    module.InitAPI();
    // No frame has run yet, so Firebase cannot be ready and the key has to wait. The empty call
    // list on the next line proves that it does.
    module.OnSetCrashKey().Invoke(&module, CrashKey("level", "12"));
    EXPECT_TRUE(platform::sdk::CrashlyticsSdk::CustomKeyCalls().empty());
    Frames(5);
    using Calls = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(platform::sdk::CrashlyticsSdk::CustomKeyCalls(), (Calls{{"level", "12"}}));
    EXPECT_TRUE(log.Contains("[Firebase] |[Crashlytics]:CRASH_KEY_SET        : level => 12"));
}

TEST_F(CrashModuleTest, AFailedFirebaseStartSetsNoKey) {
    qmtest::LogCapture log;
    // Set before InitAPI, so that the module's own start meets the failure.
    platform::sdk::FirebaseSdk::SetDependencyStatus(2);
    CrashModule module;
    module.InitAPI();
    module.OnSetCrashKey().Invoke(&module, CrashKey("level", "12"));
    Frames(5);
    // level was waiting when the start failed and mode is raised afterwards. Both paths must log
    // the same reason and set nothing.
    module.OnSetCrashKey().Invoke(&module, CrashKey("mode", "daily"));
    Frames(2);
    EXPECT_TRUE(platform::sdk::CrashlyticsSdk::CustomKeyCalls().empty());
    EXPECT_TRUE(log.Contains("|[Crashlytics]:CRASH_KEY_NO_SET     : level => Firebase init failed."));
    EXPECT_TRUE(log.Contains("|[Crashlytics]:CRASH_KEY_NO_SET     : mode => Firebase init failed."));
}

}  // namespace
