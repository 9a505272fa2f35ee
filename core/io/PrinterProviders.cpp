/*
 * Turns the package loggers' bit-flag levels into calls on the logger's static face, and leaves
 * the question of whether this build logs to LoggerModule.
 */
#include "core/io/PrinterProviders.h"

#include "core/io/Log.h"
#include "core/io/LoggerModule.h"

namespace Plinthar::IO {

// A combined mask is still written once: Info | Error is 10, shares no bit with Fatal (16) but
// does with Error (8), so it goes to Log::E.
void InternalPrinterProvider::Println(const std::string& tag, const std::optional<std::string>& log,
                                      GameServices::LogLevel level) {
    using GameServices::HasAny;
    using L = GameServices::LogLevel;
    if (!log) return;
    // One call per line, the highest level of the mask first.
    if (HasAny(level, L::Fatal)) {
        Log::Wtf(tag, *log);
    } else if (HasAny(level, L::Error)) {
        Log::E(tag, *log);
    } else if (HasAny(level, L::Warn)) {
        Log::W(tag, *log);
    } else if (HasAny(level, L::Info)) {
        Log::I(tag, *log);
    } else if (HasAny(level, L::Debug)) {
        Log::D(tag, *log);
    } else {
        // Reached by None and by values with no named bit; All has already matched Fatal.
        Log::V(tag, *log);
    }
}

bool InternalPrinterProvider::IsEnvironmentEnable() { return LoggerModule::IsEnvironmentEnabled(); }

}  // namespace Plinthar::IO
