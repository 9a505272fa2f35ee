/*
 * Fans one log line out to a list of adapters, on the caller's thread or as a single posted
 * action. The constructor asks each adapter once what it needs, and Printf gathers a thread id
 * only if one of them wanted it.
 */
#include "core/io/LoggerPrinter.h"

#include "core/io/AsyncDispatcher.h"
#include "core/threading/MainThreadContext.h"

namespace Plinthar::IO {

LoggerPrinter::LoggerPrinter(std::vector<std::shared_ptr<ILogAdapter>> adapters, bool asyncMode, int loggableLevel)
    : logAdapters_(std::move(adapters)), asyncMode_(asyncMode), loggableLevel_(loggableLevel) {
    for (auto& adapter : logAdapters_) {
        requiredStacktrace_ = requiredStacktrace_ || adapter->StacktraceRequired();
        requiredThreadInfo_ = requiredThreadInfo_ || adapter->ThreadInfoRequired();
    }
    if (asyncMode_) AsyncDispatcher::Default().Prepare();
}

void LoggerPrinter::Printf(int priority, const std::string& tag, const std::string& message,
                           const std::optional<std::string>& stackTrace) {
    // The level itself passes: with the default of 2, priority 2 is written and 1 is dropped.
    if (priority < loggableLevel_ || logAdapters_.empty()) return;
    std::optional<int> threadId;
    // Read here, not in the closure: a posted action would see the dispatcher's thread instead of
    // the caller's.
    if (requiredThreadInfo_) threadId = GameServices::MainThreadContext::CurrentThreadId();
    // Captures copies because a posted action may run after Printf has returned and its reference
    // parameters are gone.
    auto write = [adapters = logAdapters_, priority, tag, message, stackTrace, threadId] {
        for (auto& adapter : adapters) {
            if (adapter->IsLoggable(priority, tag)) adapter->Log(priority, tag, message, stackTrace, threadId);
        }
    };
    if (asyncMode_) {
        AsyncDispatcher::Default().Post(std::move(write));
    } else {
        write();
    }
}

}  // namespace Plinthar::IO
