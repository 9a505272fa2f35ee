#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/environment/ICommandLineReceiver.h"
#include "core/runtime/PackageModule.h"

namespace Plinthar::IO {

// The logger package: installs the process-wide printer of the package
// loggers and the logger's own printer, or, in a build whose environment does
// not log, a printer that writes nothing. The first package registered.
class LoggerModule : public GameServices::PackageModule {
public:
    LoggerModule();
    std::string Id() const override { return "LoggerModule"; }
    std::shared_ptr<GameServices::ILogger> Logger() override { return nullptr; }

    // The settings' Environment has Debug and this is a debug package, or
    // Release and it is not.
    static bool IsEnvironmentEnabled();

protected:
    void Init() override;
};

// "-virtualLog 1" opens the debug box's console.
class CommandReceiver : public GameServices::ICommandLineReceiver {
public:
    bool OnReceiveCmd(const std::vector<std::string>& args) override;
};

}  // namespace Plinthar::IO
