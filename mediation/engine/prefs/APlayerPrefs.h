#pragma once
#include <cstdint>
#include <string>

namespace Tarnwick::Core {

// The engine's stored preferences with longs and bools: a long is kept as
// its decimal text, a bool as the int 1 or 0 (true only for exactly 1).
class APlayerPrefs {
public:
    static void SetLong(const std::string& key, std::int64_t value);
    static std::int64_t GetLong(const std::string& key, std::int64_t defaultValue);
    static void SetBool(const std::string& key, bool value);
    static bool GetBool(const std::string& key, bool defaultValue);
};

}  // namespace Tarnwick::Core
