/*
 * Delivers each line in two steps: to the event's listeners under one shared lock, then to the
 * debug box's cache outside it. Lines for the Android log are written there first and then take
 * the same two steps through LogHandler.
 */
#include "core/io/VirtualLogCat.h"

#include <mutex>

#include "debugbox/LogCache.h"
#include "platform/native/AndroidLog.h"

namespace Plinthar::IO {
namespace {

// Lines come from any thread, so raising is serialised. Handlers are meant
// to be added once, at start.
std::recursive_mutex gMutex;

void PushToCache(int priority, const std::string& tag, const std::string& message,
                 const std::optional<std::string>& stackTrace) {
    // Asked again for each line, so lines that arrive while the cache is off are not kept for
    // later.
    if (Pryglass::Box::LogCache::IsEnable()) Pryglass::Box::LogCache::PushLog(priority, tag, message, stackTrace);
}

}  // namespace

engine::Event<int, const std::string&, const std::string&, const std::optional<std::string>&>&
VirtualLogCat::OnMessageReceivedThreaded() {
    // Built on first use, so a listener can subscribe even during static initialisation.
    static engine::Event<int, const std::string&, const std::string&, const std::optional<std::string>&> event;
    return event;
}

void VirtualLogCat::Log(const std::string& tag, int priority, const std::string& message,
                        const std::optional<std::string>& stackTrace) {
    {
        // The mutex is recursive so that a handler which logs on the same thread enters again
        // instead of deadlocking. LogHandler::Call takes the same mutex, so a slow handler of
        // either event holds up both.
        std::lock_guard lock(gMutex);
        OnMessageReceivedThreaded().Invoke(priority, tag, message, stackTrace);
    }
    // Runs after the lock is released, so the time spent in the cache does not delay listeners on
    // other threads.
    PushToCache(priority, tag, message, stackTrace);
}

engine::Event<int, const std::string&, const std::string&>& LogHandler::LogMessageReceived() {
    static engine::Event<int, const std::string&, const std::string&> event;
    return event;
}

void LogHandler::Call(int priority, const std::string& tag, const std::string& message) {
    {
        std::lock_guard lock(gMutex);
        LogMessageReceived().Invoke(priority, tag, message);
    }
    PushToCache(priority, tag, message, std::nullopt);
}

void LogCat::Println(int priority, const std::string& tag, const std::string& message) {
    platform::native::AndroidLog::Println(priority, tag, message);
    LogHandler::Call(priority, tag, message);
}

}  // namespace Plinthar::IO
