#include "platform/system/UrlOpener.h"

#include <mutex>

namespace platform {
namespace {

struct State {
    std::mutex mutex;
    std::vector<std::string> urls;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

void UrlOpener::OpenURL(const std::string& url) {
    std::lock_guard lock(S().mutex);
    S().urls.push_back(url);
}

std::vector<std::string> UrlOpener::OpenedUrls() {
    std::lock_guard lock(S().mutex);
    return S().urls;
}

void UrlOpener::Reset() {
    std::lock_guard lock(S().mutex);
    S().urls.clear();
}

}  // namespace platform
