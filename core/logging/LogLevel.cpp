/*
 * Turns a level mask into text: its own name if it has one, otherwise the names of its bits from
 * lowest to highest.
 */
#include "core/logging/LogLevel.h"

#include <utility>

namespace Plinthar::GameServices {

std::string ToString(LogLevel level) {
    constexpr std::pair<LogLevel, const char*> kNamed[] = {
        {LogLevel::None, "None"}, {LogLevel::Debug, "Debug"}, {LogLevel::Info, "Info"},  {LogLevel::Warn, "Warn"},
        {LogLevel::Error, "Error"}, {LogLevel::Fatal, "Fatal"}, {LogLevel::All, "All"},
    };
    // Whole values come first, since None (0) and All (-1) are not single bits and the second loop
    // skips them.
    for (auto& [value, name] : kNamed) {
        if (value == level) return name;
    }
    int rest = static_cast<int>(level);
    std::string text;
    for (auto& [value, name] : kNamed) {
        int bit = static_cast<int>(value);
        if (bit <= 0 || (rest & bit) == 0) continue;
        if (!text.empty()) text += ", ";
        text += name;
        rest &= ~bit;
    }
    // For 6, Info and Warn clear every bit and the text is "Info, Warn". For 34, Info leaves 32
    // over, so the result is "34".
    if (rest != 0) return std::to_string(static_cast<int>(level));
    return text;
}

}  // namespace Plinthar::GameServices
