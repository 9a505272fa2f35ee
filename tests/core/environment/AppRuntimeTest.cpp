/*
 * Checks how command lines switch the runtime environment and where other commands go.
 * ExecuteCommand splits a string into words, takes exactly two words led by the mode switch as an
 * environment request, and offers other commands to the injected receivers in order. Environment,
 * receivers and change event are static state of AppRuntime, so a test that runs several cases
 * resets it between them. After Install(), commands sent through the native handles take the same
 * path.
 */
#include "support/runtime/RuntimeFixture.h"
#include "core/environment/AppRuntime.h"
#include "engine/core/AppInfo.h"
#include "platform/native/RuntimeHandles.h"

using namespace Plinthar::GameServices;

namespace {

class AppRuntimeTest : public qmtest::RuntimeTest {};

// Keeps each argument list it is offered and gives a fixed answer; true takes the command and ends
// the search.
class Receiver : public ICommandLineReceiver {
public:
    explicit Receiver(bool answer) : answer_(answer) {}
    bool OnReceiveCmd(const std::vector<std::string>& args) override {
        seen.push_back(args);
        return answer_;
    }
    std::vector<std::vector<std::string>> seen;

private:
    bool answer_;
};

TEST_F(AppRuntimeTest, SandboxCommandSeparatedBySpacesSwitchesOnceAndRaisesOnce) {
    std::vector<std::pair<Environment, Environment>> changes;
    AppRuntime::OnChangedEvent().Add([&](Environment from, Environment to) { changes.emplace_back(from, to); });
    EXPECT_EQ(AppRuntime::Current(), Environment::Debug);
    EXPECT_TRUE(AppRuntime::ExecuteCommand("-mode   s"));
    // Tabs, repeated blanks and blanks at either end are all ignored, and two dashes work like
    // one. The environment is already SandBox, so the command returns true but raises no second
    // event.
    EXPECT_TRUE(AppRuntime::ExecuteCommand("  --mode \t s "));
    EXPECT_EQ(AppRuntime::Current(), Environment::SandBox);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], std::make_pair(Environment::Debug, Environment::SandBox));
}

TEST_F(AppRuntimeTest, ModeValuesFollowThePackageKind) {
    struct Case {
        const char* identifier;
        const char* command;
        Environment after;
    };
    // Where the last column is SandBox the command changed nothing, because each case starts
    // there. ExecuteCommand still returns true: it reports that the mode command was recognised,
    // not that the mode moved.
    const Case cases[] = {
        {"com.quillmarsh.wordsearch.inner", "-mode p", Environment::SandBox},  // p only on a production package
        {"com.quillmarsh.wordsearch.inner", "-mode d", Environment::Debug},
        {"com.quillmarsh.wordsearch", "-mode d", Environment::SandBox},
        {"com.quillmarsh.wordsearch", "-mode p", Environment::Production},
        {"com.quillmarsh.wordsearch", "-mode zz", Environment::SandBox},
    };
    for (const auto& c : cases) {
        // Clears what the previous case left behind; run after the sandbox switch, it would undo
        // it.
        AppRuntime::Reset();
        engine::AppInfo::SetIdentifier(c.identifier);
        AppRuntime::SetSandboxEnable(true);
        EXPECT_TRUE(AppRuntime::ExecuteCommand(c.command)) << c.command;
        EXPECT_EQ(AppRuntime::Current(), c.after) << c.identifier << " " << c.command;
    }
}

TEST_F(AppRuntimeTest, OtherCommandsGoToReceiversInOrder) {
    auto no = std::make_shared<Receiver>(false);
    auto yes = std::make_shared<Receiver>(true);
    auto late = std::make_shared<Receiver>(true);
    AppRuntime::InjectCommandLineReceiver(no);
    // A null receiver must not break the chain: the one injected after it still gets its turn.
    AppRuntime::InjectCommandLineReceiver(nullptr);
    AppRuntime::InjectCommandLineReceiver(yes);
    AppRuntime::InjectCommandLineReceiver(late);
    EXPECT_TRUE(AppRuntime::ExecuteCommand("-virtualLog  1"));
    ASSERT_EQ(no->seen.size(), 1u);
    EXPECT_EQ(no->seen[0], (std::vector<std::string>{"-virtualLog", "1"}));
    EXPECT_EQ(yes->seen.size(), 1u);
    // The receiver before it took the command, so it is never asked.
    EXPECT_TRUE(late->seen.empty());
    // A mode command with a third word is not the mode command.
    EXPECT_TRUE(AppRuntime::ExecuteCommand("-mode s x"));
    EXPECT_EQ(AppRuntime::Current(), Environment::Debug);
}

TEST_F(AppRuntimeTest, EmptyAndUnknownCommandsAreReported) {
    qmtest::LogCapture log;
    EXPECT_FALSE(AppRuntime::ExecuteCommand(""));
    EXPECT_FALSE(AppRuntime::ExecuteCommand("-what 1"));
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text, "Command is empty.");
    EXPECT_EQ(log.Lines()[1].type, engine::LogType::Warning);
    EXPECT_EQ(log.Lines()[1].text, "Unrecognized command [-what 1].");
}

TEST_F(AppRuntimeTest, InstalledCommandSourceRunsCommands) {
    // Until a command source is installed, Send() has nobody to pass the command to and returns
    // false.
    EXPECT_FALSE(platform::native::RuntimeHandles::Send("-mode s"));
    AppRuntime::Install();
    EXPECT_TRUE(platform::native::RuntimeHandles::Send("-mode s"));
    EXPECT_EQ(AppRuntime::Current(), Environment::SandBox);
}

TEST(DebugPackage, Identifiers) {
    // An empty identifier counts as a debug package. The words inner and test must be the whole
    // last segment, while DefaultCompany also matches in the middle.
    EXPECT_TRUE(AppRuntime::IsDebugPackage(""));
    EXPECT_TRUE(AppRuntime::IsDebugPackage("a.b.inner"));
    EXPECT_TRUE(AppRuntime::IsDebugPackage("a.b.test"));
    EXPECT_TRUE(AppRuntime::IsDebugPackage("com.DefaultCompany.x"));
    EXPECT_FALSE(AppRuntime::IsDebugPackage("a.binner"));
    EXPECT_FALSE(AppRuntime::IsDebugPackage("com.quillmarsh.wordsearch"));
}

}  // namespace
