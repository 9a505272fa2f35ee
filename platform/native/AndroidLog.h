#pragma once
#include <string>
#include <vector>

namespace platform::native {

// Stands in for the native "logger" library's Android log print
// (_android_println): each line goes to stderr as logcat shows it,
// "I/GameLog-Tag: message", and, while recording (tests), into Lines().
// Safe from any thread.
class AndroidLog {
public:
    struct Line {
        int priority = 0;
        std::string tag;
        std::string message;
    };

    static void Println(int priority, const std::string& tag, const std::string& message);

    static std::vector<Line> Lines();
    static void Clear();
    // Keeps the lines from now on (default off, so a long run holds none).
    static void SetRecording(bool recording);
    // Whether lines also go to stderr (default true).
    static void SetEcho(bool echo);
};

}  // namespace platform::native
