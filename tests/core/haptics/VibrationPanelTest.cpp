/*
 * Drives the vibration debug panel through its widgets and checks the calls that reach the plug-in
 * client. The fixture registers the settings and an initialised module, then opens the panel and
 * keeps a pointer to its Android part, where widgets are looked up by name. The ready-made buttons
 * go through the module, while the debug button builds a level from the editor fields. Which of
 * those fields are enabled depends on the chosen vibration type.
 */
#include <gtest/gtest.h>

#include "support/runtime/RuntimeFixture.h"
#include "core/haptics/AndroidDebugPanel.h"
#include "core/haptics/VibrationModule.h"
#include "core/haptics/VibrationPanel.h"
#include "core/haptics/VibrationSettings.h"
#include "core/runtime/GameContext.h"
#include "core/settings/SettingStore.h"
#include "debugbox/DebugBox.h"
#include "debugbox/DebugBoxToolKit.h"
#include "debugbox/UIFactory.h"
#include "platform/android/VibrateClient.h"

namespace {

using namespace Plinthar::Kit::Vibrate;
using platform::android::JavaCall;
using platform::android::VibrateClient;
using Pryglass::Box::DebugWidget;

class VibrationPanelTest : public qmtest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        VibrateClient::Register();
        VibrateClient::SetHasVibrator(true);
        // With a vibrator present but no amplitude control, the two device labels must show
        // different values, so a mix-up between them is noticed.
        VibrateClient::SetHasAmplitudeControl(false);
        Plinthar::GameServices::SettingStore::RegisterSettings(VibrationSettings::Shipped());
        auto module = std::make_shared<VibrationModule>();
        // The panel works through the registered module, so this has to happen before the window
        // opens.
        Plinthar::GameServices::GameContext::RegisterPackage(module);
        module->InitAPI();
        ASSERT_TRUE(Pryglass::DebugBox::OpenUIPanel<VibrationPanel>());
        // The newest window is last in the list. The cast gives null if its sub-panel has another
        // type, and the assertion then ends the set-up.
        auto* panel = dynamic_cast<VibrationPanel*>(Pryglass::DebugBoxToolKit::Windows().back()->SubPanel());
        ASSERT_NE(panel, nullptr);
        android_ = panel->Android();
        ASSERT_NE(android_, nullptr);
        // Drops whatever was recorded while the module started and the panel was built, so tests
        // count only the calls their own clicks make.
        VibrateClient::Clear();
    }

    // Throws on an unknown name, so a renamed widget fails with that name instead of a null
    // dereference.
    DebugWidget& W(const std::string& name) {
        auto* w = android_->Find(name);
        if (!w) throw std::runtime_error("no widget " + name);
        return *w;
    }
    static std::vector<std::string> Methods() {
        std::vector<std::string> methods;
        for (const auto& call : VibrateClient::Calls()) methods.push_back(call.member);
        return methods;
    }

    // Borrowed from the open panel, not owned here.
    AndroidDebugPanel* android_ = nullptr;
};

TEST_F(VibrationPanelTest, ShowsWhatTheDeviceOffersAndDrivesTheModule) {
    const auto& window = *Pryglass::DebugBoxToolKit::Windows().back();
    EXPECT_EQ(window.Title(), "振动调试");
    std::vector<std::string> labels;
    for (auto* w : android_->Widgets()) {
        if (w->kind == DebugWidget::Kind::Label) labels.push_back(w->text);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"是否含有振动器:True", "是否支持线性马达:False"}));
    EXPECT_EQ(W("轻度振动").styleClass, "CommonButton");
    EXPECT_EQ(W("轻度振动").marginTop, 16);

    W("重度振动").Click();
    // The field takes an index into the shipped table: 1 is the second level, which goes out as
    // effect 5.
    W("自定义振动级数").SetValue("1");
    W("开始自定义振动").Click();
    W("取消振动").Click();
    auto calls = VibrateClient::Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].member, "HapticFeedback");
    EXPECT_EQ(calls[0].args, platform::android::JavaArgs{2});
    EXPECT_EQ(calls[1].member, "VibratePredefined");
    EXPECT_EQ(calls[1].args, platform::android::JavaArgs{5});
    EXPECT_EQ(calls[2].member, "Cancel");
}

TEST_F(VibrationPanelTest, EditorFieldsFollowTheType) {
    using F = AndroidDebugPanel::Fields;
    // No type has been chosen yet, and the panel starts out as a one-shot: duration and strength
    // are on.
    EXPECT_TRUE(W("振动时长").enabled);
    EXPECT_TRUE(W("振动强度(,隔开)").enabled);
    EXPECT_FALSE(W("振幅序列(,隔开)").enabled);
    W("振动类型").SetValue("WaveForm");
    // The five flags stand for duration, strength, sequence, repeat count and predefined effect,
    // in that order. For WaveForm the middle three are on.
    EXPECT_EQ((F{W("振动时长").enabled, W("振动强度(,隔开)").enabled, W("振幅序列(,隔开)").enabled,
                 W("重复次数(-1不重复)").enabled, W("预设效果").enabled}),
              (F{false, true, true, true, false}));
    EXPECT_EQ(AndroidDebugPanel::FieldsFor(AndroidVibrationType::Default), (F{true, false, false, false, false}));
    EXPECT_EQ(AndroidDebugPanel::FieldsFor(AndroidVibrationType::DefaultWaveForm), (F{false, false, true, true, false}));
    EXPECT_EQ(AndroidDebugPanel::FieldsFor(AndroidVibrationType::PredefineEffect), (F{false, false, false, false, true}));
    // A type without an entry throws instead of quietly switching all fields off.
    EXPECT_THROW(AndroidDebugPanel::FieldsFor(static_cast<AndroidVibrationType>(9)), std::out_of_range);
}

TEST_F(VibrationPanelTest, DebugVibrationGoesStraightToThePlugIn) {
    W("振动时长").SetValue("0.25");
    // This parses to 10, 0, 30, but a one-shot carries a single amplitude, so only the 10 reaches
    // the call.
    W("振动强度(,隔开)").SetValue(" 10, x, 30 ");
    W("调试振动").Click();
    auto calls = VibrateClient::Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].member, "VibrateOneShot");
    EXPECT_EQ(calls[0].args, (platform::android::JavaArgs{std::int64_t{250}, 10}));

    // A missing text differs from an empty one: an empty string parses to a single 0, while
    // nullopt raises the alert and stops the vibration.
    W("振动强度(,隔开)").SetValue(std::nullopt);
    W("调试振动").Click();
    EXPECT_EQ(VibrateClient::Calls().size(), 1u);  // nothing vibrated
    ASSERT_FALSE(Pryglass::DebugBoxToolKit::Alerts().empty());
    EXPECT_EQ(Pryglass::DebugBoxToolKit::Alerts().back().message, AndroidDebugPanel::AmplitudesAlert);

    W("振动类型").SetValue("PredefineEffect");
    // This effect goes out as 5, the same number that level 1 of the shipped table sends.
    W("预设效果").SetValue("HeavyClick");
    W("调试振动").Click();  // the amplitudes field is off now: its missing text does not matter
    EXPECT_EQ(Methods().back(), "VibratePredefined");
    EXPECT_EQ(VibrateClient::Calls().back().args, platform::android::JavaArgs{5});
}

TEST(AndroidDebugPanelLists, PartsThatAreNotNumbersCountZero) {
    using V = std::vector<std::int32_t>;
    // Blanks around a part are ignored, and a part that is no number becomes 0 instead of being
    // dropped, so later values keep their positions.
    EXPECT_EQ(AndroidDebugPanel::ParseInts(" 10, x, 30 "), V({10, 0, 30}));
    // Splitting an empty string still gives one empty part, hence one 0 rather than an empty list.
    EXPECT_EQ(AndroidDebugPanel::ParseInts(""), V({0}));
    EXPECT_EQ(AndroidDebugPanel::ParseInts(std::nullopt), std::nullopt);
    // 5000000000 does not fit in 32 bits, so this also shows that the values are parsed at 64-bit
    // width.
    EXPECT_EQ(AndroidDebugPanel::ParseLongs("100,,5000000000"), (std::vector<std::int64_t>{100, 0, 5000000000}));
}

}  // namespace
