#pragma once
#include <string>
#include <vector>

namespace platform {

// Stands in for the system's "open this address" call (the store page, a
// mail program for "mailto:"). Every address is recorded, in order, for
// tests to read. Once the game runs in a window (SetLaunching), an http,
// https or mailto address is also handed to the desktop's opener,
// `xdg-open`, started directly (no shell) with the address as its one
// argument; any other address is only recorded and logged.
class UrlOpener {
public:
    static void OpenURL(const std::string& url);

    // Whether addresses go to the desktop (off: headless runs and tests).
    static void SetLaunching(bool launch);
    // The opener program, looked up on PATH (tests put a stand-in there).
    static void SetProgram(std::string program);
    // Whether the address is one the desktop may be handed.
    static bool IsOpenable(const std::string& url);

    static std::vector<std::string> OpenedUrls();
    // Waits for the openers started so far (tests), then forgets the
    // recorded addresses and goes back to recording only.
    static void Reset();
};

}  // namespace platform
