#pragma once
#include <string>
#include <utility>
#include <vector>

namespace platform::sdk {

// Stands in for Firebase Crashlytics: keeps every custom key set, in order,
// for later crash reports and for tests. Safe from any thread.
class CrashlyticsSdk {
public:
    static void SetCustomKey(const std::string& key, const std::string& value);
    static std::vector<std::pair<std::string, std::string>> CustomKeyCalls();
    static void Reset();
};

}  // namespace platform::sdk
