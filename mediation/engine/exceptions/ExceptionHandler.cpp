/*
 * Gathers exceptions from two sources, failed tasks nobody observed and exception lines of the
 * engine log, and passes them to subscribers. Both listeners go through Dispatch, which may run on
 * any thread and posts the work to the main thread. There a repeat of the last key is dropped
 * before the subscribers are called. Install and Reset bracket one run, and all of its state sits
 * in one static object.
 */
#include "mediation/engine/exceptions/ExceptionHandler.h"

#include <atomic>

#include "core/threading/MainThreadContext.h"
#include "engine/core/Debug.h"
#include "engine/tasks/TaskScheduler.h"
#include "mediation/engine/log/L.h"

namespace Tarnwick::Core {
namespace {

struct State {
    bool installed = false;
    engine::EventHandle taskHandle = 0;
    engine::EventHandle logHandle = 0;
    std::string lastExceptionKey;  // main thread
    engine::Event<ExceptionType, const std::string&, const std::string&> exceptionEvent;
};

State& S() {
    static State state;
    return state;
}

// Bumped by Reset, so a dispatch on its way from an earlier run goes nowhere.
std::atomic<unsigned> gGeneration{0};

// From any thread: the key and the event are the main thread's.
void Dispatch(ExceptionType type, std::string condition, std::string stackTrace) {
    // Read on the calling thread and compared again on the main thread. A dispatch posted under
    // generation 0 finds 1 after a Reset and is dropped, instead of reaching the next run's
    // subscribers.
    const unsigned generation = gGeneration.load();
    try {
        Plinthar::GameServices::MainThreadContext::Post([=] {
            if (gGeneration.load() != generation) return;
            auto& s = S();
            auto key = condition + stackTrace;
            // Only the last key is kept, so A, A, B, A reaches the subscribers as A, B, A. The key
            // is stored even when nobody subscribes.
            if (key == s.lastExceptionKey) return;
            s.lastExceptionKey = std::move(key);
            if (!s.exceptionEvent.Empty()) s.exceptionEvent.Invoke(type, condition, stackTrace);
        });
    } catch (...) {
        // No main thread recorded: nothing to hand it to.
    }
}

}  // namespace

std::string ToString(ExceptionType type) {
    switch (type) {
        case ExceptionType::Observed: return "Observed";
        case ExceptionType::Unobserved: return "Unobserved";
    }
    return std::to_string(static_cast<int>(type));
}

void ExceptionHandler::Install() {
    auto& s = S();
    if (s.installed) return;
    s.installed = true;
    s.taskHandle = engine::TaskScheduler::AddUnobservedTaskException([](const engine::AggregateException& aggregate) {
        // One aggregate may carry several exceptions, and each is dispatched under its own key.
        for (const auto& inner : aggregate.InnerExceptions()) {
            // No stack traces in this build: an empty one.
            Dispatch(ExceptionType::Unobserved,
                     std::string(aggregate.what()) + "******" + engine::Debug::DescribeException(inner), {});
        }
    });
    s.logHandle = engine::Debug::AddListener([](engine::LogType type, const std::string& text) {
        if (type == engine::LogType::Exception) Dispatch(ExceptionType::Observed, text, {});
    });
}

engine::EventHandle ExceptionHandler::AddExceptionEvent(ExceptionCallback callback) {
    return S().exceptionEvent.Add(std::move(callback));
}

void ExceptionHandler::RemoveExceptionEvent(engine::EventHandle handle) { S().exceptionEvent.Remove(handle); }

void ExceptionHandler::LogCallback(ExceptionType type, const std::string& condition, const std::string& stackTrace) {
    if (type == ExceptionType::Observed) return;
    L::D("ExceptionHandler::type=" + ToString(type) + "↓↓↓\n" + "**********condition**********\n" + condition +
         "\n**********condition**********\n\n**********stackTrace**********\n" + stackTrace +
         "\n**********stackTrace**********\n\n\n");
}

void ExceptionHandler::Reset() {
    auto& s = S();
    // The listeners come off first, because their handles are lost once the state is replaced
    // below.
    if (s.installed) {
        engine::TaskScheduler::RemoveUnobservedTaskException(s.taskHandle);
        engine::Debug::RemoveListener(s.logHandle);
    }
    gGeneration.fetch_add(1);
    s.exceptionEvent.Clear();
    s = State{};
}

}  // namespace Tarnwick::Core
