#pragma once
#include <map>
#include <string>
#include <string_view>

namespace Plinthar::GameServices {

// The start-up arguments as key and value: "-mode d -x 1" gives mode = d and
// x = 1.
class AppConfig {
public:
    AppConfig() = default;
    // Words are split at single spaces; a word with a leading "-" is a key
    // and the next word its value. A later key replaces an earlier one; a key
    // with no word after it maps to an empty value.
    explicit AppConfig(std::string_view argsLine);

    const std::map<std::string, std::string>& ConfigData() const { return configData_; }

    // The shared readings of a boolean value, case-insensitive:
    // true "1|true|t|yes|y|on", false "0|false|f|no|n|off|" (empty is false).
    static bool IsTrue(std::string_view value);
    static bool IsFalse(std::string_view value);

private:
    std::map<std::string, std::string> configData_;
};

}  // namespace Plinthar::GameServices
