#include <gtest/gtest.h>

#include "platform/android/AndroidBridge.h"
#include "platform/android/AndroidJavaClass.h"
#include "platform/android/DeviceClasses.h"
#include "platform/android/VibrateClient.h"
#include "platform/native/AndroidLog.h"

namespace {

using platform::android::AndroidBridge;
using platform::android::AndroidJavaClass;
using platform::android::VibrateClient;
using platform::native::AndroidLog;

class VibrateClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        AndroidBridge::Reset();
        VibrateClient::Clear();
        AndroidLog::Clear();
        AndroidLog::SetRecording(true);
        AndroidLog::SetEcho(false);
    }
    void TearDown() override {
        AndroidLog::SetRecording(false);
        AndroidLog::SetEcho(true);
        AndroidLog::Clear();
        AndroidBridge::Reset();
    }
};

TEST_F(VibrateClientTest, EachVibrationWritesOneDebugLineAndQueriesWriteNone) {
    platform::android::DeviceClasses::Install();
    AndroidJavaClass cls(VibrateClient::ClassName);
    EXPECT_TRUE(cls.CallStatic<bool>("CheckVibrator"));
    EXPECT_TRUE(cls.CallStatic<bool>("hasAmplitudeControl"));
    EXPECT_TRUE(cls.CallStatic<bool>("HapticFeedback", 1));
    EXPECT_TRUE(cls.CallStatic<bool>("VibrateOneShot", std::int64_t{250}, 128));
    EXPECT_TRUE(cls.CallStatic<bool>("VibratePattern", std::vector<std::int64_t>{1, 2}, -1));
    cls.CallStatic("Cancel");
    // The plug-in takes its declared argument types only.
    EXPECT_THROW(cls.CallStatic<bool>("Vibrate", 250), platform::android::AndroidJavaException);

    auto lines = AndroidLog::Lines();
    ASSERT_EQ(lines.size(), 3u);
    for (const auto& line : lines) {
        EXPECT_EQ(line.priority, 3);
        EXPECT_EQ(line.tag, "VibrateClient");
    }
    EXPECT_EQ(lines[1].message, "VibrateOneShot 250ms amplitude=128");
    EXPECT_EQ(VibrateClient::Calls().size(), 6u);
}

TEST_F(VibrateClientTest, DeviceClassesKeepAStandInATestRegistered) {
    AndroidBridge::RegisterClass(VibrateClient::ClassName)->Method("CheckVibrator", [] { return false; });
    platform::android::DeviceClasses::Install();
    EXPECT_FALSE(AndroidJavaClass(VibrateClient::ClassName).CallStatic<bool>("CheckVibrator"));
}

}  // namespace
