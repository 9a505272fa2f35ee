#include "mediation/MediationFixture.h"
#include "engine/scene/GameObject.h"
#include "mediation/api/debugger/AdMonitorHelper.h"
#include "mediation/api/debugger/MediationDebugPanel.h"
#include "debugbox/UIFactory.h"
#include "mediation/api/debugger/MediationDebugger.h"
#include "mediation/bridge/protocol/CommandBridge.h"
#include "mediation/engine/core/Mediation.h"

using Tarnwick::Core::Debugger::AdMonitorHelper;
using Tarnwick::Core::Debugger::AdMonitorMode;
using Tarnwick::Core::Debugger::MediationDebugger;
using Control = MediationDebugger::PlacementRequestStateControl;

namespace {

class MediationDebuggerTest : public qmtest::MediationTest {};

TEST_F(MediationDebuggerTest, AResumeOncePlacementLetsOneLoadPassAndIsPausedAgain) {
    EXPECT_TRUE(Control::IsResumeState("p1"));  // no entry: resumed
    Control::ChangeToPauseState("p1");
    // The request is started while the placement is paused, so it has to be held until the state
    // changes.
    auto waiting = Control::WaitForPass("p1");
    Frames(3);
    EXPECT_FALSE(waiting.IsCompleted());

    // State 2 in the command stands for "resume once".
    Tarnwick::Plugins2::Protocol::CommandBridge::ExecuteCmdFromNative(
        "zt://cmd/change_placement_request_state?placement_id=p1&state=2");
    EXPECT_TRUE(Control::IsResumeOnceState("p1"));
    Frames(2);
    EXPECT_TRUE(waiting.IsCompleted());
    // The waiting request used up the single pass and put the placement back to paused, so the
    // next TryPass is refused.
    EXPECT_TRUE(Control::IsPauseState("p1"));
    EXPECT_FALSE(Control::TryPass("p1"));

    Control::ChangeToResumeState("p1", true);
    EXPECT_TRUE(Control::TryPass("p1"));
    // A full resume is not used up by passing, unlike the single pass above.
    EXPECT_TRUE(Control::TryPass("p1"));
    EXPECT_FALSE(Control::IsResumeOnceState("p1"));
}

TEST_F(MediationDebuggerTest, TheMonitorModeCountsOnlyInTestModeAndIsKeptThere) {
    // Stored directly, as if left by an earlier run. Outside test mode neither this value nor the
    // change below takes effect.
    engine::PlayerPrefs::SetInt("lib_m_debugger_ad_monitor", 2);
    EXPECT_FALSE(AdMonitorHelper::IsMonitorAdOn());
    MediationDebugger::ChangeAdMonitorMode(AdMonitorMode::PrefabAd);
    EXPECT_FALSE(AdMonitorHelper::IsMonitorAdOn());

    Restart();
    // The identifier turns test mode on. That NormalAd is found now also shows that the change to
    // PrefabAd made outside test mode was not stored.
    engine::AppInfo::SetIdentifier("com.quillmarsh.wordsearch.inner");
    EXPECT_TRUE(AdMonitorHelper::IsMonitorAdOn());  // the stored NormalAd
    EXPECT_FALSE(AdMonitorHelper::UsePrefabAd());
    MediationDebugger::ChangeAdMonitorMode(AdMonitorMode::PrefabAd);
    EXPECT_TRUE(AdMonitorHelper::UsePrefabAd());
    Step();  // kept on the main thread
    Restart();
    EXPECT_EQ(AdMonitorHelper::AdMonitorMode(), AdMonitorMode::PrefabAd);
    MediationDebugger::ChangeAdMonitorMode(AdMonitorMode::None);
    EXPECT_FALSE(AdMonitorHelper::IsMonitorAdOn());
}

TEST_F(MediationDebuggerTest, ForcingTheLogShowsTheMediationLogOutsideDebugMode) {
    EXPECT_FALSE(Tarnwick::Core::Mediation::IsShowLog());
    Tarnwick::Plugins2::Protocol::CommandBridge::ExecuteCmdFromNative("zt://cmd/show_log");
    EXPECT_TRUE(Tarnwick::Core::Mediation::IsShowLog());
}

TEST_F(MediationDebuggerTest, TheDebugPageSetsTheSwitchesAndShowsTheDump) {
    auto* host = engine::GameObject::CreateUI("Host");
    Tarnwick::Core::Debugger::MediationDebugPanel page;
    // The page builds its controls below this transform, so the host has to exist first and is
    // destroyed at the end.
    page.OnCreateView(host->GetRectTransform());
    auto* root = page.Root();
    ASSERT_NE(root, nullptr);
    root->Find("ForceShowLog")->SetValue("True");
    EXPECT_TRUE(MediationDebugger::ForceShowLog());
    root->Find("AdMonitorMode")->SetValue("PrefabAd");
    EXPECT_EQ(AdMonitorHelper::AdMonitorMode(), AdMonitorMode::PrefabAd);
    root->Find("Pause")->Click();  // no placement named: nothing
    EXPECT_TRUE(Control::States().empty());
    root->Find("PlacementId")->SetValue("p7");
    root->Find("Resume once")->Click();
    EXPECT_TRUE(Control::IsResumeOnceState("p7"));
    // The text is already up to date when Click returns, with no frame in between.
    EXPECT_EQ(root->Find("PlacementStates")->text, "p7: ResumeOnce\n");
    EXPECT_NE(root->Find("ConfigDump")->text.find("\"version_code\": 2235"), std::string::npos);
    engine::Object::Destroy(host);
}

}  // namespace
