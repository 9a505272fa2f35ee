/*
 * Tests vibration from the module down to the Java calls recorded by the plug-in client, with no
 * device involved. The module passes requests to its services, the Android service turns levels
 * and haptic modes into static calls, and VibrateClient keeps these for comparison by method and
 * arguments. Levels come from the settings in the static SettingStore, so the fixture registers
 * them before a module or service is built. A fake service is used where only the module's way of
 * asking its services matters.
 */
#include <gtest/gtest.h>

#include "core/haptics/AndroidService.h"
#include "core/haptics/VibrationModule.h"
#include "core/haptics/VibrationSettings.h"
#include "core/runtime/GameContext.h"
#include "core/settings/SettingStore.h"
#include "platform/android/AndroidBridge.h"
#include "platform/android/VibrateClient.h"
#include "support/PlayerFixture.h"

namespace {

using namespace Plinthar::Kit::Vibrate;
using platform::android::JavaArgs;
using platform::android::JavaCall;
using platform::android::VibrateClient;

class VibrationTest : public qmtest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // Settings left by an earlier test are removed before the shipped ones go in.
        Plinthar::GameServices::SettingStore::Clear();
        Plinthar::GameServices::SettingStore::RegisterSettings(VibrationSettings::Shipped());
        VibrateClient::Register();
        VibrateClient::SetHasVibrator(true);
        VibrateClient::SetHasAmplitudeControl(true);
        // Comes last so that each test compares against a call list that starts empty.
        VibrateClient::Clear();
    }
    void TearDown() override {
        Plinthar::GameServices::SettingStore::Clear();
        platform::android::AndroidBridge::Reset();
        PlayerTest::TearDown();
    }

    static std::vector<JavaCall> Calls() { return VibrateClient::Calls(); }
    static JavaCall Call(const char* method, JavaArgs args) {
        return {platform::android::JavaCallKind::Static, VibrateClient::ClassName, method, std::move(args)};
    }
};

// A service that answers as told and counts what it was asked.
struct FakeService : IVibration {
    bool answer = true;
    int haptics = 0, hasVibrator = 0, levels = 0, cancels = 0;
    void InitAPI() override {}
    // The comma operator counts the call and then yields answer, so refused requests are counted
    // as well.
    bool Haptic(HapticMode) override { return ++haptics, answer; }
    bool HasVibrator() override { return ++hasVibrator, answer; }
    bool HasAmplitudeControl() override { return answer; }
    bool VibrateCustomLevel(int) override { return ++levels, answer; }
    void Cancel() override { ++cancels; }
};

TEST_F(VibrationTest, ShippedLevelsReachThePlugInAsPredefinedEffects) {
    VibrationModule module;
    // InitAPI() gives the module the service that reaches the plug-in; a module without services
    // answers false, as the fan-out test shows.
    module.InitAPI();
    EXPECT_EQ(module.CurrentStatus(), Plinthar::GameServices::Status::Initialized);

    EXPECT_TRUE(module.VibrateCustomLevel(0));
    EXPECT_TRUE(module.VibrateCustomLevel(1));
    // The shipped table has two levels, so 0 and 1 are the valid indexes. One past the end and a
    // negative index both return false and record no call.
    EXPECT_FALSE(module.VibrateCustomLevel(2));
    EXPECT_FALSE(module.VibrateCustomLevel(-1));
    EXPECT_EQ(Calls(), (std::vector<JavaCall>{Call("VibratePredefined", {2}), Call("VibratePredefined", {5})}));
}

TEST_F(VibrationTest, HapticModesGoAsTheirNumbers) {
    VibrationModule module;
    module.InitAPI();
    EXPECT_TRUE(module.Haptic(HapticMode::Heavy));
    EXPECT_TRUE(module.Haptic(HapticMode::Light));
    module.Cancel();
    // The argument is the numeric value of the enum, 2 for Heavy and 0 for Light, so reordering
    // HapticMode would change what the device is told.
    EXPECT_EQ(Calls(), (std::vector<JavaCall>{Call("HapticFeedback", {2}), Call("HapticFeedback", {0}), Call("Cancel", {})}));
}

TEST_F(VibrationTest, EachLevelTypeMakesItsOwnCall) {
    AndroidLevel oneShot;
    oneShot.Type = AndroidVibrationType::OneShot;
    // Durations are held in seconds and sent in whole milliseconds: 0.25 goes out as 250.
    oneShot.Duration = 0.25f;
    oneShot.Amplitudes = {128};
    AndroidLevel timed;
    // Type keeps its default here, which leads to the plain Vibrate call. 0.0105 s is about 10.5
    // ms and is sent as 10.
    timed.Duration = 0.0105f;
    AndroidLevel waveForm;
    waveForm.Type = AndroidVibrationType::WaveForm;
    waveForm.Timings = {10, 20};
    waveForm.Amplitudes = {100, 200};
    waveForm.Repeat = -1;
    // The copy still carries amplitudes, yet its call has only timings and the repeat count: the
    // type decides which fields are used.
    AndroidLevel defaultWaveForm = waveForm;
    defaultWaveForm.Type = AndroidVibrationType::DefaultWaveForm;
    AndroidLevel unknown;
    // A value that names no known type is refused rather than handled as the default.
    unknown.Type = static_cast<AndroidVibrationType>(7);
    AndroidLevel oneShotWithoutAmplitude = oneShot;
    // A one-shot takes its strength from the amplitude list, so an empty list makes it return
    // false with no call recorded.
    oneShotWithoutAmplitude.Amplitudes.clear();

    for (const auto* level : {&oneShot, &timed, &waveForm, &defaultWaveForm}) EXPECT_TRUE(AndroidService::VibrateCustom(*level));
    EXPECT_FALSE(AndroidService::VibrateCustom(unknown));
    EXPECT_FALSE(AndroidService::VibrateCustom(oneShotWithoutAmplitude));

    using L = std::vector<std::int64_t>;
    using I = std::vector<std::int32_t>;
    // The integer widths are spelled out: times are 64-bit, amplitudes and the repeat count
    // 32-bit. The two refused levels have no entry.
    EXPECT_EQ(Calls(), (std::vector<JavaCall>{
                           Call("VibrateOneShot", {std::int64_t{250}, 128}),
                           Call("Vibrate", {std::int64_t{10}}),
                           Call("VibratePattern", {L{10, 20}, I{100, 200}, -1}),
                           Call("VibratePattern", {L{10, 20}, -1}),
                       }));
}

TEST_F(VibrationTest, ModuleAsksEveryServiceToVibrateButOnlyTheFirstWhetherItCan) {
    VibrationModule module;
    auto first = std::make_shared<FakeService>();
    auto second = std::make_shared<FakeService>();
    module.AddService(first);
    module.AddService(second);

    EXPECT_TRUE(module.Haptic(HapticMode::Medium));
    EXPECT_TRUE(module.VibrateCustomLevel(3));
    EXPECT_TRUE(module.HasVibrator());
    module.Cancel();
    // A sum of 2 means one call to each service: the module goes on after the first has answered
    // true. HasVibrator() stops at the first, as the separate counts below show.
    EXPECT_EQ(first->haptics + second->haptics, 2);
    EXPECT_EQ(first->levels + second->levels, 2);
    EXPECT_EQ(first->hasVibrator, 1);
    EXPECT_EQ(second->hasVibrator, 0);
    EXPECT_EQ(first->cancels + second->cancels, 2);

    first->answer = false;
    second->answer = false;
    EXPECT_FALSE(module.HasVibrator());
    EXPECT_FALSE(VibrationModule().Haptic(HapticMode::Light));  // no services
}

TEST_F(VibrationTest, ServiceKeepsTheTableItReadAtConstruction) {
    AndroidService service;
    // Swaps in an empty table after the service was built. The existing service still finds level
    // 1, while one built afterwards finds not even level 0.
    Plinthar::GameServices::SettingStore::RegisterSettings(std::make_shared<VibrationSettings>());
    EXPECT_TRUE(service.VibrateCustomLevel(1));
    EXPECT_FALSE(AndroidService().VibrateCustomLevel(0));
    // The comparison is exact, so the uneven spacing around the counts is part of what callers
    // see.
    EXPECT_EQ(VibrationSettings::Shipped()->ToString(), "AndroidLevels:共 2档\n AppleLevels: 共 0 档");
}

}  // namespace
