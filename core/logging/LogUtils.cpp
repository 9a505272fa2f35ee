/*
 * Routes package log lines to the installed printer, or to the engine console while there is none.
 * The printer pointer is shared under a mutex, while the environment flag is a separate atomic
 * that is set on install and can be read without the lock.
 */
#include "core/logging/LogUtils.h"

#include <atomic>
#include <mutex>

#include "core/logging/ILogEnvironmentProvider.h"
#include "core/logging/Logger.h"
#include "engine/core/Debug.h"

namespace Plinthar::GameServices {
namespace {

std::mutex gMutex;
std::shared_ptr<IPrinter> gPrinter;
std::atomic<bool> gEnvironmentEnable{true};

// Hands out a shared copy, so the printer runs without the lock held and survives being replaced
// in the middle of a call.
std::shared_ptr<IPrinter> Printer() {
    std::lock_guard lock(gMutex);
    return gPrinter;
}

}  // namespace

void LogUtils::Log(const std::string& tag, const std::optional<std::string>& log, LogLevel level) {
    if (auto printer = Printer()) {
        // An absent message is passed on as it is; dropping it is up to the printer.
        printer->Println(tag, log, level);
    } else {
        DefaultPrinter::Println(tag, log, level);
    }
}

void LogUtils::InstallDefaultPrinter(std::shared_ptr<IPrinter> printer) {
    // The cast gives null for a null printer too, so installing null sets the flag to true and
    // sends lines back to DefaultPrinter.
    auto* environment = dynamic_cast<ILogEnvironmentProvider*>(printer.get());
    // Asked before the lock is taken, because a printer that logged from this call would otherwise
    // deadlock on gMutex.
    gEnvironmentEnable = environment ? environment->IsEnvironmentEnable() : true;
    std::lock_guard lock(gMutex);
    gPrinter = std::move(printer);
}

bool LogUtils::CurrentEnvironmentLogEnable() { return gEnvironmentEnable; }

std::shared_ptr<ILogger> LogUtils::Provide(const std::string& tag, LogLevel level) {
    return std::make_shared<Logger>("[" + tag + "]", level);
}

void LogUtils::Reset() {
    {
        std::lock_guard lock(gMutex);
        gPrinter.reset();
    }
    gEnvironmentEnable = true;
}

void DefaultPrinter::Println(const std::string& tag, const std::optional<std::string>& log, LogLevel level) {
    if (!log) return;
    std::string line = tag + " " + *log;
    // The most severe bit decides: All goes to LogError, while None and Debug end in the plain
    // Log.
    if (HasAny(level, LogLevel::Error | LogLevel::Fatal)) {
        engine::Debug::LogError(line);
    } else if (HasAny(level, LogLevel::Warn)) {
        engine::Debug::LogWarning(line);
    } else {
        engine::Debug::Log(line);
    }
}

}  // namespace Plinthar::GameServices
