#pragma once
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "core/io/IPrinter.h"

namespace Plinthar::IO {

// The logger's process-wide printer and switch. Safe from any thread.
class LoggerObjects {
public:
    // The installed printer, else the fallback: synchronous, priority 2 and
    // up, to the in-game console under "GameLog".
    static std::shared_ptr<IPrinter> Default();
    static void InstallDefault(std::shared_ptr<IPrinter> printer);
    static void SetDisabled(bool disabled);
    static bool IsDisabled();
    static bool InEditor() { return false; }

    // Writes one line through `printer`: nothing when there is none, the
    // logger is disabled or the priority is below the printer's level. An
    // exception's text follows the message on a new line. A null message
    // throws std::invalid_argument("object checked is null.").
    static void Echo(const std::shared_ptr<IPrinter>& printer, int priority, const std::string& tag,
                     const std::optional<std::string>& message, std::exception_ptr e = nullptr);

    // No printer installed, not disabled (tests).
    static void Reset();
};

}  // namespace Plinthar::IO
