/*
 * Parses the start-up line into a key and value map in one pass, and reads boolean words against
 * two fixed lists.
 */
#include "core/settings/AppConfig.h"

#include <algorithm>

#include "engine/core/Utf8.h"

namespace Plinthar::GameServices {

AppConfig::AppConfig(std::string_view argsLine) {
    if (argsLine.empty()) return;
    auto words = engine::Utf8::Split(argsLine, ' ');
    for (std::size_t i = 0; i < words.size(); ++i) {
        const auto& word = words[i];
        if (word.empty() || word[0] != '-') continue;
        std::string value = i + 1 < words.size() ? words[i + 1] : std::string();
        configData_[word.substr(1)] = std::move(value);
        // The value is taken whatever it starts with: "-x -1" gives x = -1, and "-1" does not
        // become a key.
        ++i;  // the value is not a key
    }
}

namespace {
bool OneOf(std::string_view value, std::initializer_list<std::string_view> words) {
    auto lower = engine::Utf8::ToLower(value);
    return std::find(words.begin(), words.end(), lower) != words.end();
}
}  // namespace

bool AppConfig::IsTrue(std::string_view value) { return OneOf(value, {"1", "true", "t", "yes", "y", "on"}); }

// A word in neither list, such as "maybe", is false for both IsTrue and IsFalse, so callers can
// tell it apart.
bool AppConfig::IsFalse(std::string_view value) { return OneOf(value, {"0", "false", "f", "no", "n", "off", ""}); }

}  // namespace Plinthar::GameServices
