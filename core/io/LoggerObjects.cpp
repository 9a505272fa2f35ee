#include "core/io/LoggerObjects.h"

#include <atomic>
#include <mutex>
#include <stdexcept>

#include "core/io/LoggerPrinter.h"
#include "core/io/LogAdapters.h"
#include "engine/core/Debug.h"

namespace Plinthar::IO {
namespace {

std::mutex gMutex;
std::shared_ptr<IPrinter> gDefault;
std::shared_ptr<IPrinter> gFallback;
std::atomic<bool> gDisabled{false};

}  // namespace

std::shared_ptr<IPrinter> LoggerObjects::Default() {
    std::lock_guard lock(gMutex);
    if (gDefault) return gDefault;
    if (!gFallback) {
        gFallback = std::make_shared<LoggerPrinter>(
            std::vector<std::shared_ptr<ILogAdapter>>{std::make_shared<VirtualConsoleAdapter>("GameLog")}, false, 2);
    }
    return gFallback;
}

void LoggerObjects::InstallDefault(std::shared_ptr<IPrinter> printer) {
    std::lock_guard lock(gMutex);
    gDefault = std::move(printer);
}

void LoggerObjects::SetDisabled(bool disabled) { gDisabled = disabled; }
bool LoggerObjects::IsDisabled() { return gDisabled; }

void LoggerObjects::Echo(const std::shared_ptr<IPrinter>& printer, int priority, const std::string& tag,
                         const std::optional<std::string>& message, std::exception_ptr e) {
    if (!printer || gDisabled || priority < printer->LoggableLevel()) return;
    std::optional<std::string> text = message;
    if (e) text = text.value_or("") + "\n" + engine::Debug::DescribeException(e);
    if (!text) throw std::invalid_argument("object checked is null.");
    // No adapter here needs a stack trace, and this build cannot capture
    // one: a printer that asks for it gets none.
    printer->Printf(priority, tag, *text, std::nullopt);
}

void LoggerObjects::Reset() {
    std::lock_guard lock(gMutex);
    gDefault.reset();
    gFallback.reset();
    gDisabled = false;
}

}  // namespace Plinthar::IO
