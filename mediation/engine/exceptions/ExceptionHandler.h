#pragma once
#include <functional>
#include <string>

#include "engine/core/Event.h"

namespace Tarnwick::Core {

enum class ExceptionType {
    Observed = 0,    // an exception the engine logged
    Unobserved = 1,  // a failed task whose exception nobody observed
};
std::string ToString(ExceptionType type);

using ExceptionCallback = std::function<void(ExceptionType type, const std::string& condition, const std::string& stackTrace)>;

// In test and debug builds, watches for exceptions nobody handled: failed
// tasks nobody observed and exception lines of the engine log. Each goes to
// the subscribers on the main thread; an immediate repeat is dropped.
class ExceptionHandler {
public:
    // Once.
    static void Install();

    static engine::EventHandle AddExceptionEvent(ExceptionCallback callback);
    static void RemoveExceptionEvent(engine::EventHandle handle);

    // The start-up's subscriber: each unobserved exception as one debug
    // block of the mediation log; observed ones are left to the engine log.
    static void LogCallback(ExceptionType type, const std::string& condition, const std::string& stackTrace);

    // Uninstalls and forgets the subscribers and the last key (a new run).
    static void Reset();
};

}  // namespace Tarnwick::Core
