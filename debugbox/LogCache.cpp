/*
 * Keeps one process-wide list of console lines, fed from two sides. Logger calls and engine
 * console callbacks both end in PushLog(LogEntry), which trims, counts, stores and then raises
 * dataChanged. Lines from another thread pass through the main-thread dispatcher, so the list and
 * the counts need no lock; off the main thread only the atomic isEnable is read. That flag is
 * tested again on arrival, so a line still queued when the cache is switched off is dropped.
 */
#include "debugbox/LogCache.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "debugbox/RegexFilter.h"
#include "engine/core/DateTime.h"
#include "engine/core/MainThreadDispatcher.h"

namespace Pryglass::Box {
namespace {

struct State {
    std::atomic<bool> isEnable{false};  // read by the logger's own thread too
    int maxCacheSize = 0;
    bool initialized = false;
    std::vector<LogEntry> entries;
    std::map<LogLevel, int> counts;
    engine::Event<> dataChanged;
    engine::EventHandle engineListener = 0;
};

// Built on first use, so it is ready even for a caller that runs during static initialisation.
State& S() {
    static State s;
    return s;
}

std::string Now() { return engine::DateTime::Now().ToString("HH:mm:ss.fff"); }

// Plain engine logs become Debug and exceptions share Error; Verbose and Info never come from
// here. The throw is reached by a value outside the cases.
LogLevel LevelOfEngine(engine::LogType type) {
    switch (type) {
        case engine::LogType::Error: return LogLevel::Error;
        case engine::LogType::Assert: return LogLevel::Assert;
        case engine::LogType::Warning: return LogLevel::Warning;
        case engine::LogType::Log: return LogLevel::Debug;
        case engine::LogType::Exception: return LogLevel::Error;
    }
    throw std::out_of_range("type");
}

// True for empty text as well, since all_of holds over nothing. The range runs from tab to
// carriage return.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

bool LogCache::IsEnable() { return S().isEnable; }
void LogCache::SetIsEnable(bool enable) { S().isEnable = enable; }
int LogCache::MaxCacheSize() { return S().maxCacheSize; }
void LogCache::SetMaxCacheSize(int size) { S().maxCacheSize = size; }

LogLevel LogCache::LevelOf(int priority) {
    switch (priority) {
        case 2: return LogLevel::Verbose;
        case 3: return LogLevel::Debug;
        case 4: return LogLevel::Info;
        case 5: return LogLevel::Warning;
        case 6: return LogLevel::Error;
        case 7: return LogLevel::Assert;
        default: throw std::out_of_range("priority");
    }
}

std::string LogCache::FormatStackTrace(const StackTrace& stackTrace) {
    std::string text;
    for (const auto& frame : stackTrace) {
        if (frame.moduleName.rfind("Scrivlet", 0) == 0) continue;  // the logger's own frames
        // The "Unknown" temporary makes the whole expression yield a copy; the const reference
        // keeps that copy alive for this pass of the loop.
        const std::string& type = !frame.reflectedType.empty()   ? frame.reflectedType
                                  : !frame.declaringType.empty() ? frame.declaringType
                                                                 : std::string("Unknown");
        // Type Game.Shop, method Buy and parameters Int32 and String give "Game.Shop:Buy
        // (Int32,String) "; the link follows only when a file name is known.
        text += type + ":" + frame.method + " (";
        for (std::size_t i = 0; i < frame.parameterTypes.size(); ++i) {
            if (i > 0) text += ",";
            text += frame.parameterTypes[i];
        }
        text += ") ";
        if (!frame.fileName.empty()) {
            const std::string line = std::to_string(frame.lineNumber);
            text += "(at <a href=\"" + frame.fileName + "\" line=\"" + line + "\">" + frame.fileName + ":" + line +
                    "</a>)";
        }
        text += "\n";
    }
    return text;
}

void LogCache::PushLog(int priority, const std::string& tag, const std::string& message,
                       const StackTrace& stackTrace) {
    // Tested before formatting, so a disabled cache spends nothing on stack text.
    if (!S().isEnable) return;
    PushLog(priority, tag, message, std::optional<std::string>(FormatStackTrace(stackTrace)));
}

void LogCache::PushLog(int priority, const std::string& tag, const std::string& message,
                       const std::optional<std::string>& stackTrace) {
    if (!S().isEnable) return;
    LogEntry entry;
    // An unknown priority throws here, on the caller's thread, before anything is queued.
    entry.level = LevelOf(priority);
    entry.tag = tag;
    // Stamped before any queuing, so the line shows when it was written and not when the main
    // thread took it.
    entry.datetime = Now();
    entry.message = message;
    entry.stacktrace = stackTrace;
    entry.debugLog = false;
    // The logger may write on its own thread; the cache is the main thread's.
    auto& dispatcher = engine::MainThreadDispatcher::Instance();
    if (!dispatcher.IsMainThread()) {
        dispatcher.Post([entry = std::move(entry)]() mutable { PushLog(std::move(entry)); });
        return;
    }
    PushLog(std::move(entry));
}

void LogCache::PushLog(LogEntry entry) {
    auto& s = S();
    if (!s.isEnable) return;
    // Every push trims, engine lines too: a flood of them would otherwise
    // grow the cache without end.
    if (s.maxCacheSize > 0 && static_cast<int>(s.entries.size()) >= s.maxCacheSize) {
        // With a limit of 100, the push that finds 100 lines cuts them to 90 and ends at 91, so
        // the costly erase at the front comes only every tenth push. With a limit of 5 the min
        // keeps the erase within the list, which is emptied.
        auto drop = std::min<std::size_t>(10, s.entries.size());
        s.entries.erase(s.entries.begin(), s.entries.begin() + static_cast<std::ptrdiff_t>(drop));
    }
    ++s.counts[entry.level];
    s.entries.push_back(std::move(entry));
    // Raised last, so a listener that reads the entries or the counts finds the new line in both.
    s.dataChanged.Invoke();
}

void LogCache::LogCallback(engine::LogType type, const std::string& message) {
    if (!S().isEnable) return;
    LogEntry entry;
    entry.level = LevelOfEngine(type);
    entry.datetime = Now();
    entry.message = message;
    entry.debugLog = true;
    PushLog(std::move(entry));
}

std::optional<std::string> LogCache::GetLogEntries(std::vector<LogEntry>& listEntries, int logLevel, bool isRegex,
                                                   const std::string& searchFilter, bool virtualLog, bool debugLog) {
    listEntries.clear();
    const bool all = IsBlank(searchFilter);
    std::optional<RegexFilter> regex;
    // The pattern is compiled once, ahead of the scan; a blank filter never gets that far, even
    // with isRegex set.
    if (isRegex && !all) {
        regex.emplace(searchFilter);
        if (auto error = regex->Error()) return error;
    }
    for (const auto& entry : S().entries) {
        // The levels are single bits: a mask of 24 lets Warning (8) and Error (16) through and
        // skips Info (4). A mask of 0 lists nothing.
        if ((static_cast<int>(entry.level) & logLevel) == 0) continue;
        if (entry.debugLog ? !debugLog : !virtualLog) continue;
        bool pass = all;
        if (!pass && regex) {
            pass = (!entry.tag.empty() && regex->Find(entry.tag)) || regex->Find(entry.message);
            // Matching can fail as well as compiling, so the error is read after each entry; lines
            // gathered before the failure are not handed out.
            if (auto error = regex->Error()) {
                listEntries.clear();
                return error;
            }
        } else if (!pass) {
            pass = (!entry.tag.empty() && Contains(entry.tag, searchFilter)) || Contains(entry.message, searchFilter);
        }
        if (pass) listEntries.push_back(entry);
    }
    return std::nullopt;
}

void LogCache::Start() {
    auto& s = S();
    // A handle of 0 means not listening. Without this test a second Start would add a second
    // listener and engine lines would be cached twice.
    if (s.engineListener != 0) return;
    s.engineListener = engine::Debug::AddListener([](engine::LogType type, const std::string& message) {
        auto& dispatcher = engine::MainThreadDispatcher::Instance();
        if (dispatcher.IsMainThread()) {
            LogCallback(type, message);
        } else {
            dispatcher.Post([type, message] { LogCallback(type, message); });
        }
    });
}

void LogCache::Stop() {
    auto& s = S();
    if (s.engineListener == 0) return;
    engine::Debug::RemoveListener(s.engineListener);
    s.engineListener = 0;
}

// Only the first call acts until Reset, so a later panel does not re-enable a cache that was
// switched off meanwhile. Stop before Start replaces a listener already in place and leaves one.
void LogCache::Initialized() {
    auto& s = S();
    if (s.initialized) return;
    s.initialized = true;
    s.isEnable = true;
    Stop();
    Start();
}

// Leaves the settings, the engine listener and the subscribers of dataChanged as they are, and
// raises no event.
void LogCache::Clear() {
    S().entries.clear();
    S().counts.clear();
}

const std::vector<LogEntry>& LogCache::LOGEntries() { return S().entries; }

int LogCache::LogsCount(LogLevel level) {
    // Looked up with find, so asking for a level not yet seen adds no entry to the map.
    auto it = S().counts.find(level);
    return it == S().counts.end() ? 0 : it->second;
}

engine::Event<>& LogCache::DataChanged() { return S().dataChanged; }

// The static state lives as long as the process, so its fields are put back one by one, the
// listener through Stop. A field added to State needs its own line here.
void LogCache::Reset() {
    Stop();
    auto& s = S();
    s.isEnable = false;
    s.maxCacheSize = 0;
    s.initialized = false;
    s.entries.clear();
    s.counts.clear();
    s.dataChanged.Clear();
}

}  // namespace Pryglass::Box
