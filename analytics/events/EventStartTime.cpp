/*
 * Writes a UTC start time as fixed-width text and reads it back strictly, checking first the
 * shape, then the ranges; fractions of a second are not kept.
 */
#include "analytics/events/EventStartTime.h"

#include <cctype>
#include <stdexcept>

namespace Corvelle::Analysis {

namespace {
// Must keep the same width and separators as the picture in Parse.
constexpr const char* kFormat = "MM/dd/yyyy HH:mm:ss";
}

std::string EventStartTime::ToText(const engine::DateTime& utc) { return utc.ToString(kFormat); }

std::optional<engine::DateTime> EventStartTime::Parse(const std::string& text) {
    // The picture: digits where the format has letters, its separators as they are.
    const std::string picture = "00/00/0000 00:00:00";
    if (text.size() != picture.size()) return std::nullopt;
    for (std::size_t i = 0; i < picture.size(); ++i) {
        const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
        if (picture[i] == '0' ? !digit : text[i] != picture[i]) return std::nullopt;
    }
    // The loop above has left only digits at these positions, so stoi cannot throw.
    auto number = [&](std::size_t at, std::size_t length) { return std::stoi(text.substr(at, length)); };
    const int month = number(0, 2), day = number(3, 2), year = number(6, 4);
    const int hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
    // The month is checked before DaysInMonth needs it; 02/29/2023 fails here although its shape
    // fits.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > engine::DateTime::DaysInMonth(year, month) ||
        hour > 23 || minute > 59 || second > 59) {
        return std::nullopt;
    }
    return engine::DateTime(year, month, day, hour, minute, second, engine::DateTimeKind::Utc);
}

}  // namespace Corvelle::Analysis
