#pragma once
#include <optional>
#include <string>

namespace Plinthar::IO {

// Formats and hands one line to the logger's adapters.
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
