#pragma once
#include <string>
#include <vector>

namespace platform {

// Stands in for the system's "open this address" call (the store page, a
// mail program for "mailto:"). Nothing is launched on this machine: each
// address is recorded, in order, for tests to read.
class UrlOpener {
public:
    static void OpenURL(const std::string& url);

    static std::vector<std::string> OpenedUrls();
    static void Reset();
};

}  // namespace platform
