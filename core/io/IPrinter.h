#pragma once
#include <optional>
#include <string>

namespace Plinthar::IO {

// The logger package's printer by priority: hands one line to its adapters.
// (The package loggers' IPrinter of core/logging feeds this one.)
class IPrinter {
public:
    virtual ~IPrinter() = default;
    virtual void Printf(int priority, const std::string& tag, const std::string& message,
                        const std::optional<std::string>& stackTrace) = 0;
    // The lowest priority written.
    virtual int LoggableLevel() const = 0;
    virtual bool RequiredStacktrace() const = 0;
};

}  // namespace Plinthar::IO
