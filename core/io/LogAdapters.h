#pragma once
#include <functional>
#include <string>

#include "core/io/ILogAdapter.h"

namespace Plinthar::IO {

// To the Android log, through the native print, then to LogHandler.
class LogCatAdapter2 : public ILogAdapter {
public:
    using Filter = std::function<bool(int priority, const std::string& tag)>;
    explicit LogCatAdapter2(std::string baseTag = "GameLog", std::string separator = "-", Filter filter = nullptr);

    bool IsLoggable(int priority, const std::string& tag) override;
    void Log(int priority, const std::string& tag, const std::string& message,
             const std::optional<std::string>& stackTrace, std::optional<int> threadId) override;
    bool StacktraceRequired() override { return false; }
    bool ThreadInfoRequired() override { return false; }

private:
    std::string baseTag_;
    std::string separator_;
    Filter filter_;
};

// "GameLog-[Tag] message", the way the engine console shows a line.
class EngineFormatStrategy {
public:
    explicit EngineFormatStrategy(std::string baseTag) : baseTag_(std::move(baseTag)) {}
    // Throws std::invalid_argument("object checked is null.") for a null message.
    std::string Format(const std::string& tag, const std::optional<std::string>& message) const;

private:
    std::string baseTag_;
};

// Priorities 2 to 4 as plain console entries, 5 as warnings, 6 and 7 as
// errors; others are dropped.
class EngineLogStrategy {
public:
    static void Log(int priority, const std::string& line);
};

// To the engine console.
class PlayerLogAdapter : public ILogAdapter {
public:
    explicit PlayerLogAdapter(std::string baseTag = "GameLog") : format_(std::move(baseTag)) {}

    bool IsLoggable(int, const std::string&) override { return true; }
    void Log(int priority, const std::string& tag, const std::string& message,
             const std::optional<std::string>& stackTrace, std::optional<int> threadId) override;
    bool StacktraceRequired() override { return false; }
    bool ThreadInfoRequired() override { return false; }

private:
    EngineFormatStrategy format_;
};

// To the in-game console (VirtualLogCat).
class VirtualConsoleAdapter : public ILogAdapter {
public:
    explicit VirtualConsoleAdapter(std::string baseTag = "GameLog") : baseTag_(std::move(baseTag)) {}

    bool IsLoggable(int, const std::string&) override { return true; }
    void Log(int priority, const std::string& tag, const std::string& message,
             const std::optional<std::string>& stackTrace, std::optional<int> threadId) override;
    bool StacktraceRequired() override { return false; }
    bool ThreadInfoRequired() override { return false; }

private:
    std::string baseTag_;
};

}  // namespace Plinthar::IO
