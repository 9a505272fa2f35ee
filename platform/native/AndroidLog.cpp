/*
 * Writes log lines to stderr and, while recording is on, also keeps them in a list under a mutex,
 * with the two switches held as atomics so that Println can test them without the lock.
 */
#include "platform/native/AndroidLog.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace platform::native {
namespace {

std::mutex gMutex;
std::vector<AndroidLog::Line> gLines;
std::atomic<bool> gEcho{true};
std::atomic<bool> gRecording{false};

char PriorityLetter(int priority) {
    switch (priority) {
        case 2: return 'V';
        case 3: return 'D';
        case 4: return 'I';
        case 5: return 'W';
        case 6: return 'E';
        case 7: return 'A';
        default: return '?';
    }
}

}  // namespace

void AndroidLog::Println(int priority, const std::string& tag, const std::string& message) {
    if (gEcho) {
        std::string line;
        line += PriorityLetter(priority);
        line += '/';
        line += tag;
        line += ": ";
        line += message;
        line += '\n';
        // The whole line goes out in one fwrite, since separate writes would let another thread's
        // text land between its parts.
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    if (!gRecording) return;
    // Taken only past the recording test, so a line that isn't kept never waits here.
    std::lock_guard lock(gMutex);
    gLines.push_back({priority, tag, message});
}

std::vector<AndroidLog::Line> AndroidLog::Lines() {
    std::lock_guard lock(gMutex);
    return gLines;
}

void AndroidLog::Clear() {
    std::lock_guard lock(gMutex);
    gLines.clear();
}

void AndroidLog::SetEcho(bool echo) { gEcho = echo; }

void AndroidLog::SetRecording(bool recording) { gRecording = recording; }

}  // namespace platform::native
