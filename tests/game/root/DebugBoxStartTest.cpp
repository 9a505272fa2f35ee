/*
 * Checks in which environments the debug box runs, and that it follows a change of environment
 * while the app is up. The application identifier and the sandbox switch decide what AppRuntime
 * reports; the tests set the identifier, start the options and the box, then change the mode by
 * command. After each change they look at the registered options, the running flag and the box's
 * windows.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/environment/AppRuntime.h"
#include "debugbox/ConsolePanel.h"
#include "debugbox/DebugBox.h"
#include "debugbox/DebugBoxToolKit.h"
#include "debugbox/DebugController.h"
#include "debugbox/DebugInjectorAttribute.h"
#include "debugbox/OptionsRegistry.h"
#include "engine/core/AppInfo.h"
#include "engine/scene/GameObject.h"
#include "game/root/DebugBoxStart.h"
#include "game/services/SROptions.h"
#include "support/PlayerFixture.h"

namespace {

using Plinthar::GameServices::AppRuntime;
using Plinthar::GameServices::Environment;

class DebugBoxStartTest : public qmtest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // The tests overwrite the identifier, so the one found here is kept for TearDown to put
        // back.
        identifier_ = engine::AppInfo::Identifier();
        AppRuntime::SetSandboxEnable(false);
        Pryglass::DebugBoxToolKit::Reset();
    }
    void TearDown() override {
        // The box and its options are stopped before the sandbox switch and the identifier are
        // restored, so those changes of environment meet no running box.
        StopDebugBox();
        SROptions::Shutdown();
        AppRuntime::SetSandboxEnable(false);
        engine::AppInfo::SetIdentifier(identifier_);
        Pryglass::DebugBoxToolKit::Reset();
        Pryglass::DebugBox::SetAvailability(nullptr);
        Pryglass::Annotation::DebugInjectorAttribute::Reset();
        PlayerTest::TearDown();
    }
    // As the start scene does once it is built.
    static void Start() {
        SROptions::OnStartup();
        StartDebugBox();
    }
    static bool Registered() { return Pryglass::OptionsRegistry::Contains(SROptions::Current()); }

    std::string identifier_;
};

TEST_F(DebugBoxStartTest, AStoreBuildHasNoBoxUntilSandboxAndLosesItAgain) {
    engine::AppInfo::SetIdentifier("com.quillmarsh.wordsearch");
    ASSERT_EQ(AppRuntime::Current(), Environment::Production);
    // The store build's gate, as start-up installs it.
    Pryglass::DebugBox::SetAvailability([] { return AppRuntime::Current() != Environment::Production; });
    // The gate above reads the environment each time it is called, so it need not be installed
    // again when the mode changes. Start runs normally in Production, but leaves no box behind.
    Start();
    EXPECT_FALSE(Pryglass::DebugBox::OpenUIPanel<Pryglass::Box::ConsolePanel>());
    EXPECT_FALSE(Registered());
    EXPECT_FALSE(Pryglass::DebugBox::IsRunning());
    EXPECT_EQ(Pryglass::DebugBoxToolKit::Debugger(), nullptr);

    // Start is not called a second time: the change of mode alone must bring up the box and
    // register the options.
    ASSERT_TRUE(AppRuntime::ExecuteCommand("-mode s"));
    EXPECT_TRUE(Registered());
    ASSERT_NE(Pryglass::DebugBoxToolKit::Debugger(), nullptr);
    EXPECT_EQ(Pryglass::DebugBoxToolKit::Debugger()->Shrink()->Name(), "Shrink");
    ASSERT_TRUE(Pryglass::DebugBox::OpenUIPanel<Pryglass::Box::ConsolePanel>());

    // The dialog, like the console opened above, is there so that the later checks for empty lists
    // have something to lose.
    Pryglass::DebugBox::Alert("x", Pryglass::MessageType::Info);
    EXPECT_EQ(Pryglass::DebugBoxToolKit::Dialogs().size(), 1u);

    ASSERT_TRUE(AppRuntime::ExecuteCommand("-mode p"));
    EXPECT_FALSE(Registered());
    EXPECT_FALSE(Pryglass::DebugBox::IsRunning());
    EXPECT_TRUE(Pryglass::DebugBoxToolKit::Windows().empty()) << "its window goes with it";
    EXPECT_TRUE(Pryglass::DebugBoxToolKit::Dialogs().empty()) << "and its dialogs";
    // Having run once does not leave the box open to callers; the gate refuses again.
    EXPECT_FALSE(Pryglass::DebugBox::OpenUIPanel<Pryglass::Box::ConsolePanel>());
}

// No availability gate is installed here. The other identifier is enough to make the environment
// Debug, where the box runs without a command.
TEST_F(DebugBoxStartTest, AnInnerBuildRunsTheBoxFromTheStart) {
    engine::AppInfo::SetIdentifier("com.quillmarsh.wordsearch.inner");
    ASSERT_EQ(AppRuntime::Current(), Environment::Debug);
    Start();
    EXPECT_TRUE(Registered());
    EXPECT_TRUE(Pryglass::DebugBox::IsRunning());
    ASSERT_TRUE(AppRuntime::ExecuteCommand("-mode s"));
    EXPECT_TRUE(Pryglass::DebugBox::IsRunning()) << "sandbox keeps it";
}

}  // namespace
