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
// the engine console's. Main thread only; lines written on another thread
// are brought to the main thread first.
class LogCache {
public:
    static bool IsEnable();
    static void SetIsEnable(bool enable);
    // The most lines kept (0: no limit). A push onto a full cache first drops
    // the oldest ten, whichever source the line comes from.
    static int MaxCacheSize();
    static void SetMaxCacheSize(int size);

    // A logger line (priorities 2 to 7; any other throws std::out_of_range
    // naming "priority"). Nothing while disabled; from another thread the
    // line joins on the main thread's next frame. The logger's own text
    // trace is kept as given.
    static void PushLog(int priority, const std::string& tag, const std::string& message,
                        const std::optional<std::string>& stackTrace);
    // The same with a captured stack, formatted one frame a line; the
    // logger's own frames are left out.
    static void PushLog(int priority, const std::string& tag, const std::string& message,
                        const StackTrace& stackTrace);
    static void PushLog(LogEntry entry);

    // Listen to the engine console, or stop listening.
    static void Start();
    static void Stop();
    // The first console panel to start enables the cache.
    static void Initialized();
    static void Clear();

    static const std::vector<LogEntry>& LOGEntries();
    // Lines pushed at `level` since the last Clear (trimming does not lower it).
    static int LogsCount(LogLevel level);
    static engine::Event<>& DataChanged();

    // Fills `listEntries` with the cached lines, oldest first, whose level is
    // in the mask `logLevel`, from an enabled source (engine lines need
    // `debugLog`, logger lines `virtualLog`) and that pass the filter: a
    // blank filter passes all; with `isRegex` the pattern must be found in
    // the tag or the message, else the text must occur in either (ordinal).
    // A pattern that does not compile, or whose matching runs past its time
    // and stack limits, leaves the list empty and returns the line a console
    // shows under its search row; none when the query ran.
    static std::optional<std::string> GetLogEntries(std::vector<LogEntry>& listEntries, int logLevel, bool isRegex,
                                                    const std::string& searchFilter, bool virtualLog, bool debugLog);

    // The console level of a logger priority.
    static LogLevel LevelOf(int priority);
    // One line per frame: "Type:Method (Params) (at <a href=...>file:line</a>)".
    static std::string FormatStackTrace(const StackTrace& stackTrace);

    // Back to the state of a fresh process (tests).
    static void Reset();

private:
    static void LogCallback(engine::LogType type, const std::string& message);
};

}  // namespace Pryglass::Box
