#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "debugbox/LogEntry.h"
#include "engine/core/Debug.h"
#include "engine/core/Event.h"

namespace Pryglass::Box {

// The in-game console's memory of log lines: the in-house logger's lines and
// the engine console's. Main thread only; engine lines written on another
// thread are brought to the main thread first.
class LogCache {
public:
    static bool IsEnable();
    static void SetIsEnable(bool enable);
    // The most logger lines kept (0: no limit); trimmed 10 at a time.
    static int MaxCacheSize();
    static void SetMaxCacheSize(int size);

    // A logger line (priorities 2 to 7; any other throws
    // std::out_of_range naming "priority"). Nothing while disabled; from
    // another thread the line joins on the main thread's next frame.
    static void PushLog(int priority, const std::string& tag, const std::string& message,
                        const std::optional<std::string>& stackTrace);
    static void PushLog(LogEntry entry);

    // Listen to the engine console, or stop listening.
    static void Start();
    static void Stop();
    // The first console panel to start enables the cache.
    static void Initialized();
    static void Clear();

    static const std::vector<LogEntry>& LOGEntries();
    static int LogsCount(LogLevel level);
    static engine::Event<>& DataChanged();

    // The console level of a logger priority.
    static LogLevel LevelOf(int priority);

    // Back to the state of a fresh process (tests).
    static void Reset();

private:
    static void LogCallback(engine::LogType type, const std::string& message);
};

}  // namespace Pryglass::Box
