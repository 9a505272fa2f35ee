/*
 * Appends custom keys to a list under a mutex and hands out copies of it.
 */
#include "platform/sdk/CrashlyticsSdk.h"

#include <mutex>

namespace platform::sdk {
namespace {

struct State {
    std::mutex mutex;
    std::vector<std::pair<std::string, std::string>> calls;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

void CrashlyticsSdk::SetCustomKey(const std::string& key, const std::string& value) {
    std::lock_guard lock(S().mutex);
    // Setting a key twice keeps both entries, so the list shows each call and not just the latest
    // value.
    S().calls.emplace_back(key, value);
}

std::vector<std::pair<std::string, std::string>> CrashlyticsSdk::CustomKeyCalls() {
    std::lock_guard lock(S().mutex);
    return S().calls;
}

void CrashlyticsSdk::Reset() {
    std::lock_guard lock(S().mutex);
    S().calls.clear();
}

}  // namespace platform::sdk
