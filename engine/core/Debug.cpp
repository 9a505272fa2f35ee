/*
 * Turns each log call into at most one stderr write and one call per registered listener. The
 * logging helpers all pass through Write, which copies the listener list under the mutex, echoes
 * if the atomic flag is set, then calls the listeners with the lock released.
 */
#include "engine/core/Debug.h"

#include <atomic>
#include <cstdio>
#include <vector>

namespace engine {
namespace {

struct ListenerEntry {
    EventHandle id;
    Debug::Listener fn;
};

std::mutex& Mutex() {
    static std::mutex m;
    return m;
}
std::vector<ListenerEntry>& Listeners() {
    static std::vector<ListenerEntry> l;
    return l;
}
std::atomic<bool> gEcho{true};
// Guarded by Mutex(). Incremented before use, so the first handle is 1.
EventHandle gNextId = 0;

}  // namespace

std::string_view Debug::TypeName(LogType type) {
    switch (type) {
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Warning: return "Warning";
        case LogType::Log: return "Log";
        case LogType::Exception: return "Exception";
    }
    return "Log";
}

void Debug::Write(LogType type, std::string_view message) {
    std::string text(message);
    std::vector<ListenerEntry> copy;
    {
        std::lock_guard lock(Mutex());
        // Running the callbacks from a copy lets a listener log or change the list without
        // deadlocking on this non-recursive mutex; one removed after this point still gets the
        // message.
        copy = Listeners();
    }
    if (gEcho.load()) {
        std::string line;
        // The longest prefix, "[Exception] ", takes 12 characters and the newline one more, so 16
        // spare avoids regrowth.
        line.reserve(text.size() + 16);
        if (type != LogType::Log) {
            line += '[';
            line += TypeName(type);
            line += "] ";
        }
        line += text;
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    for (auto& l : copy) l.fn(type, text);
}

void Debug::Log(std::string_view message) { Write(LogType::Log, message); }
void Debug::LogWarning(std::string_view message) { Write(LogType::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogType::Error, message); }
void Debug::LogException(const std::exception& e) { Write(LogType::Exception, e.what()); }
void Debug::LogException(std::exception_ptr e) { Write(LogType::Exception, DescribeException(e)); }

std::string Debug::DescribeException(std::exception_ptr e) {
    // Rethrowing a null pointer is undefined, so it is answered first.
    if (!e) return "null exception";
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "unknown exception";
    }
}

EventHandle Debug::AddListener(Listener listener) {
    std::lock_guard lock(Mutex());
    auto id = ++gNextId;
    Listeners().push_back({id, std::move(listener)});
    return id;
}

void Debug::RemoveListener(EventHandle handle) {
    std::lock_guard lock(Mutex());
    auto& l = Listeners();
    // An unknown handle, or 0, matches nothing and leaves the list unchanged.
    std::erase_if(l, [&](const ListenerEntry& e) { return e.id == handle; });
}

void Debug::SetEcho(bool echo) { gEcho.store(echo); }
bool Debug::Echo() { return gEcho.load(); }

}  // namespace engine
