#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Small pieces shared by the number, date, time-span, GUID and composite
// formatters and parsers.
namespace engine::detail {

// The message every malformed format or unparsable text carries, as the
// game's code expects it.
inline constexpr std::string_view kBadFormat = "Input string was not in a correct format.";

[[noreturn]] void ThrowBadFormat();

// Appends `value` in decimal, left-padded with zeros to at least `width` digits.
void AppendPadded(std::string& out, std::uint64_t value, int width);

// How many times format[pos] repeats from pos on.
int RepeatCount(std::string_view format, std::size_t pos);

// format[pos] is an opening quote (' or "): appends the quoted text and
// returns the position just after the closing quote. With `escapes`, a
// backslash inside escapes the next character (date and time formats; number
// formats take quoted text as it stands). An unclosed quote is a bad format.
std::size_t AppendQuoted(std::string& out, std::string_view format, std::size_t pos, bool escapes = true);

// Strips the white space that parsing allows around a value: ASCII space,
// tab, line feed, vertical tab, form feed and carriage return.
std::string_view TrimParseWhite(std::string_view text);

}  // namespace engine::detail
