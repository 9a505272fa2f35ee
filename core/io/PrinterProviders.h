#pragma once
#include "core/logging/ILogEnvironmentProvider.h"
#include "core/logging/IPrinter.h"

namespace Plinthar::IO {

// The package loggers' printer once the logger package runs: each line goes
// to the logger's static face at the priority of its level.
class InternalPrinterProvider : public GameServices::IPrinter, public GameServices::ILogEnvironmentProvider {
public:
    void Println(const std::string& tag, const std::optional<std::string>& log,
                 GameServices::LogLevel level = GameServices::LogLevel::Info) override;
    // Whether this build's environment logs (see LoggerModule).
    bool IsEnvironmentEnable() override;
};

// The printer of a build that does not log.
class NonePrinterProvider : public GameServices::IPrinter {
public:
    void Println(const std::string&, const std::optional<std::string>&, GameServices::LogLevel) override {}
};

}  // namespace Plinthar::IO
