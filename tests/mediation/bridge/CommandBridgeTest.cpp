#include <thread>

#include <nlohmann/json.hpp>

#include "mediation/MediationFixture.h"
#include "engine/core/File.h"
#include "mediation/api/debugger/AdMonitorHelper.h"
#include "mediation/api/debugger/MediationDebugger.h"
#include "mediation/bridge/protocol/CommandBridge.h"
#include "mediation/engine/core/Mediation.h"
#include "mediation/engine/log/L.h"

using Tarnwick::Plugins2::Protocol::CommandBridge;
using Tarnwick::Core::Debugger::AdMonitorHelper;
using Tarnwick::Core::Debugger::AdMonitorMode;
using Tarnwick::Core::Debugger::MediationDebugger;
using State = MediationDebugger::PlacementRequestStateControl::State;

namespace {

class CommandBridgeTest : public qmtest::MediationTest {
protected:
    // What the debugger's switches read now.
    static std::string Switches() {
        // Builds a string such as "log mode0" or "- mode0 p1=2". Enum values appear as their
        // numbers, so renumbering an enum breaks the expectations.
        std::string text = MediationDebugger::ForceShowLog() ? "log" : "-";
        text += " mode" + std::to_string(static_cast<int>(AdMonitorHelper::AdMonitorMode()));
        for (const auto& [id, state] : MediationDebugger::PlacementRequestStateControl::States()) {
            text += " " + id + "=" + std::to_string(static_cast<int>(state));
        }
        return text;
    }
};

TEST_F(CommandBridgeTest, CommandsAnswerAndChangeOnlyWhatTheyName) {
    const std::optional<std::string> null;
    // The state in a command is not the stored number: 0, 1 and 2 are kept as 0, 2 and 1, so
    // state=1 reads back as p1=2. The id is percent-decoded, which turns a%20b into "a b". A state
    // of 3 or a missing or empty id changes nothing and still answers null.
    const struct {
        std::string command;
        std::optional<std::string> answer;
        std::string switches;  // after the command, from none set
    } cases[] = {
        {"loopback", "loopback", "- mode0"},
        {"", "", "- mode0"},
        {"no command at all", null, "- mode0"},
        {"zt://other/show_log", null, "- mode0"},
        {"https://cmd/show_log", null, "- mode0"},
        {"zt://cmd/unknown?x=1", null, "- mode0"},
        {"zt://cmd/cs_level_indexes", null, "- mode0"},
        {"zt://cmd/show_log", null, "log mode0"},
        {"zt://cmd/change_ad_monitor_mode?type=2", null, "- mode2"},
        {"zt://cmd/change_ad_monitor_mode?type=0", null, "- mode0"},
        {"zt://cmd/change_placement_request_state?placement_id=p1&state=0", null, "- mode0 p1=0"},
        {"zt://cmd/change_placement_request_state?placement_id=p1&state=1", null, "- mode0 p1=2"},
        {"zt://cmd/change_placement_request_state?placement_id=p1&state=2", null, "- mode0 p1=1"},
        {"zt://cmd/change_placement_request_state?placement_id=a%20b&state=0", null, "- mode0 a b=0"},
        {"zt://cmd/change_placement_request_state?placement_id=p1&state=3", null, "- mode0"},
        {"zt://cmd/change_placement_request_state?state=0", null, "- mode0"},
        {"zt://cmd/change_placement_request_state?placement_id=&state=0", null, "- mode0"},
    };
    for (const auto& c : cases) {
        // The switches are shared by the whole process, so a restart is needed for each case to
        // begin at "- mode0".
        Restart();
        EXPECT_EQ(CommandBridge::ExecuteCmdFromNative(c.command), c.answer) << c.command;
        EXPECT_EQ(Switches(), c.switches) << c.command;
    }
}

TEST_F(CommandBridgeTest, AnUndefinedMonitorTypeFailsWithItsMessageAndChangesNothing) {
    // Too high, not a number, absent and negative all take the same path. A bad placement state,
    // by contrast, is logged and not thrown.
    for (const std::string command : {"zt://cmd/change_ad_monitor_mode?type=3", "zt://cmd/change_ad_monitor_mode?type=x",
                                      "zt://cmd/change_ad_monitor_mode", "zt://cmd/change_ad_monitor_mode?type=-1"}) {
        try {
            CommandBridge::ExecuteCmdFromNative(command);
            ADD_FAILURE() << command << " answered";
        } catch (const std::invalid_argument& e) {
            // The message repeats the entire command, query included, since the sender gets it
            // back as the answer to its own text.
            EXPECT_EQ(std::string(e.what()), "Please check " + command + " for type.");
        }
        EXPECT_EQ(Switches(), "- mode0") << command;
    }
}

TEST_F(CommandBridgeTest, ForeignAndMalformedCommandsWarnOnceWithoutTheirQueryAndTheLogCutsAndMasks) {
    MediationDebugger::SetForceShowLog(true);
    // Registers the text to hide before any command is sent. From then on no log line may show it,
    // whichever command carried it.
    Tarnwick::Core::L::MaskIdentifier("device-secret-42");
    platform::native::AndroidLog::Clear();
    CommandBridge::ExecuteCmdFromNative("zt://cmd/steal?token=device-secret-42");
    CommandBridge::ExecuteCmdFromNative("zt://other/show_log?token=device-secret-42");
    CommandBridge::ExecuteCmdFromNative("zt://cmd/change_placement_request_state?placement_id=p&state=9");
    // A valid command, so it adds no warning. Its 500 characters of padding would push a log line
    // past the limit of 400 checked below unless the text is cut.
    CommandBridge::ExecuteCmdFromNative("zt://cmd/show_log?pad=" + std::string(500, 'x'));
    std::vector<std::string> warnings;
    for (const auto& line : platform::native::AndroidLog::Lines()) {
        EXPECT_EQ(line.message.find("device-secret-42"), std::string::npos) << line.message;
        EXPECT_LT(line.message.size(), 400u) << line.message;
        if (line.priority == 5) warnings.push_back(line.message);  // Android's WARN
    }
    // One warning each for the unknown path, the foreign host and the state out of range.
    ASSERT_EQ(warnings.size(), 3u);
    // The path is named in brackets so the warning can be traced, while the query is left out
    // because it may hold private values.
    EXPECT_NE(warnings[0].find("[/steal]"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("[/show_log]"), std::string::npos) << warnings[1];
    EXPECT_NE(warnings[2].find("state outside 0 to 2"), std::string::npos) << warnings[2];
    for (const auto& w : warnings) EXPECT_EQ(w.find("token"), std::string::npos) << w;
}

TEST_F(CommandBridgeTest, ACommandOnThePluginsThreadTakesEffectBeforeItAnswers) {
    std::thread([] {
        CommandBridge::ExecuteCmdFromNative("zt://cmd/change_placement_request_state?placement_id=p9&state=0");
        // Read on the same thread right after the call, before the main thread has run a frame.
        // The plug-in may act on the answer at once, so the change cannot wait for a Step().
        EXPECT_TRUE(MediationDebugger::PlacementRequestStateControl::IsPauseState("p9"));
        CommandBridge::ExecuteCmdFromNative("zt://cmd/change_ad_monitor_mode?type=1");
        EXPECT_EQ(AdMonitorHelper::AdMonitorMode(), AdMonitorMode::PrefabAd);
    }).join();
    EXPECT_EQ(Switches(), "- mode1 p9=0");
    Step();  // the mode is stored on the main thread
}

TEST_F(CommandBridgeTest, TheConfigurationDumpNamesTheModeTheVersionAndTheFiles) {
    // The dump reads the cached configuration from disk, so the file has to exist before the
    // command runs.
    engine::File::WriteAtomic(Tarnwick::Core::Mediation::CacheFilePath(),
                              R"({"status":"ok","errno":0,"data":{"app_id":"a-1","controller":[]}})");
    MediationDebugger::ChangeAdMonitorMode(AdMonitorMode::NormalAd);
    const auto answer = CommandBridge::ExecuteCmdFromNative("zt://cmd/read_mediation_config");
    // Stops the test on an empty answer, which must not be dereferenced below.
    ASSERT_TRUE(answer);
    const auto dump = nlohmann::json::parse(*answer);
    EXPECT_EQ(dump["log_on"], Tarnwick::Core::L::ShowLog());
    EXPECT_TRUE(dump["ads_app_id"].is_string());
    EXPECT_EQ(dump["ad_monitor_mode"], 2);
    EXPECT_EQ(dump["version_code"], 2235);
    EXPECT_EQ(dump["version_name"], "7.9.2");
    // The cached file is embedded as parsed JSON and not as a quoted string, so its fields can be
    // reached directly.
    EXPECT_EQ(dump["ad_config"]["cached"]["data"]["app_id"], "a-1");
    EXPECT_TRUE(dump["ad_config"]["monitor"].is_null());  // no monitor file
    EXPECT_EQ(dump["ad_config"]["monitor_file_path"], Tarnwick::Core::Mediation::PhoneMonitorConfigFilePath());
}

TEST_F(CommandBridgeTest, TextCuttingOfTheFailureReport) {
    const std::string command = "zt://cmd/send_analysis?e=12345";
    // Pins the length that the offsets below rely on: the last 10 characters start at 20 and the
    // last 5 at 25.
    ASSERT_EQ(command.size(), 30u);
    // An end beyond the text is clipped to its length.
    EXPECT_EQ(CommandBridge::GetRange(command, 20, 100), command.substr(20));
    EXPECT_EQ(CommandBridge::GetLastNChars(command, 100), command);
    const std::string twenty = command.substr(0, 20);
    // A start equal to the length gives an empty string and no exception.
    EXPECT_EQ(CommandBridge::GetRange(twenty, 20, 100), "");
    EXPECT_EQ(CommandBridge::GetLastNChars(twenty, 100), twenty);
    EXPECT_EQ(CommandBridge::GetLastNChars(command, 5), command.substr(25));
    // The third argument is an end position and not a count, so 5 to 5 is empty.
    EXPECT_EQ(CommandBridge::GetRange(command, 5, 5), "");
    EXPECT_EQ(CommandBridge::GetLastNChars("", 5), "");
    EXPECT_EQ(CommandBridge::GetRange("äöü", 1, 100), "öü");  // characters, not bytes
}

TEST_F(CommandBridgeTest, TheBaseBridgeAnswersOnlyTheProbe) {
    CommandBridge base;
    EXPECT_EQ(base.SendCmdToNative("loopback"), "loopback");
    EXPECT_EQ(base.SendCmdToGamehost("loopback"), "loopback");
    EXPECT_EQ(base.SendCmdToNative("zt://cmd/show_log"), std::nullopt);
    EXPECT_EQ(base.SendCmdToGamehost("zt://cmd/show_log"), std::nullopt);
}

}  // namespace
