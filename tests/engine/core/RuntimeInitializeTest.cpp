/*
 * Checks that startup hooks run in the order of their load types, not of their registration, once
 * and before the first frame's own event. Within one type they keep the order in which they were
 * registered.
 */
#include "engine/core/RuntimeInitialize.h"
#include "support/PlayerFixture.h"

using namespace engine;

namespace {

class RuntimeInitializeTest : public qmtest::PlayerTest {};

TEST_F(RuntimeInitializeTest, MomentsRunOnceInOrderBeforeTheFirstFrame) {
    std::vector<std::string> trace;
    RuntimeInitialize::Register(RuntimeInitializeLoadType::BeforeSceneLoad, [&] { trace.push_back("scene"); });
    RuntimeInitialize::Register(RuntimeInitializeLoadType::AfterAssembliesLoaded, [&] { trace.push_back("loaded"); });
    RuntimeInitialize::Register(RuntimeInitializeLoadType::BeforeSplashScreen, [&] {
        trace.push_back("splash");
        // A throwing hook is logged and does not stop the ones after it.
        throw std::runtime_error("bad hook");
    });
    RuntimeInitialize::Register(RuntimeInitializeLoadType::BeforeSplashScreen, [&] { trace.push_back("splash 2"); });
    P().OnFirstFrame.Add([&] { trace.push_back("first frame"); });
    qmtest::LogCapture log;
    Step();  // the app did not run them: the first frame does
    Step();
    // The hooks have run by now, so this call adds nothing to the trace.
    P().RunStartupHooks();
    EXPECT_EQ(trace, (std::vector<std::string>{"loaded", "splash", "splash 2", "scene", "first frame"}));
    EXPECT_TRUE(log.Contains("bad hook"));
    EXPECT_TRUE(RuntimeInitialize::HasRun());
}

}  // namespace
