#pragma once
#include <optional>
#include <string>

namespace Plinthar::IO {

// One destination of the logger's lines (the engine console, the Android
// log, the in-game console).
class ILogAdapter {
public:
    virtual ~ILogAdapter() = default;
    virtual bool IsLoggable(int priority, const std::string& tag) = 0;
    // `stackTrace` is present when this adapter asked for one; `threadId`
    // (the writer's small thread id) when it asked for thread information.
    virtual void Log(int priority, const std::string& tag, const std::string& message,
                     const std::optional<std::string>& stackTrace, std::optional<int> threadId) = 0;
    virtual bool StacktraceRequired() = 0;
    virtual bool ThreadInfoRequired() = 0;
};

}  // namespace Plinthar::IO
