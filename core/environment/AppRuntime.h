#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "core/environment/Environment.h"
#include "core/environment/ICommandLineReceiver.h"
#include "engine/core/Event.h"

namespace Plinthar::GameServices {

// Whether the app runs as a debug, sandbox or production build, and the short
// commands ("-mode s") that switch it or go to the registered receivers.
class AppRuntime {
public:
    // The package identifier is empty, ends with ".inner" or ".test", or
    // contains "DefaultCompany".
    static bool IsDebugPackage();
    static bool IsDebugPackage(std::string_view identifier);

    // SandBox while sandbox is on; else Debug for a debug package and
    // Production otherwise.
    static Environment Current();
    // Raises OnChangedEvent(old, new) when the switch changes.
    static void SetSandboxEnable(bool enable);
    static engine::Event<Environment, Environment>& OnChangedEvent();

    // Receivers are asked in the order they were queued; null is ignored.
    static void InjectCommandLineReceiver(std::shared_ptr<ICommandLineReceiver> receiver);

    // Once: hands the native command source a callback that runs commands.
    static void Install();

    // Runs one command; true when handled. Runs of white space count as one
    // space. The mode command is "-mode" or "--mode" and one of d, s, p.
    static bool ExecuteCommand(std::string_view command);
    static bool InvokeCmd(std::string_view command) { return ExecuteCommand(command); }

    // Sandbox off, no receivers, no handlers, not installed (tests).
    static void Reset();
};

}  // namespace Plinthar::GameServices
