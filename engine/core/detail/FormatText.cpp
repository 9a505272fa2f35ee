/*
 * Implements the shared helpers, which read the caller's format by position and append to the
 * caller's string.
 */
#include "engine/core/detail/FormatText.h"

#include <charconv>
#include <stdexcept>

namespace engine::detail {

void ThrowBadFormat() { throw std::invalid_argument(std::string(kBadFormat)); }

// The buffer exceeds the 20 digits of the largest value, so to_chars cannot run out of room. 7 at
// width 3 gives 007; 1234 at width 2 stays whole.
void AppendPadded(std::string& out, std::uint64_t value, int width) {
    char buf[24];
    auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    auto digits = static_cast<int>(end - buf);
    if (width > digits) out.append(static_cast<std::size_t>(width - digits), '0');
    out.append(buf, end);
}

// For "yyyy-MM" at 0 this is 4, the distance to the next different character.
int RepeatCount(std::string_view format, std::size_t pos) {
    std::size_t end = pos;
    while (end < format.size() && format[end] == format[pos]) ++end;
    return static_cast<int>(end - pos);
}

std::size_t AppendQuoted(std::string& out, std::string_view format, std::size_t pos, bool escapes) {
    char quote = format[pos++];
    while (pos < format.size()) {
        char c = format[pos++];
        if (c == quote) return pos;
        if (c == '\\' && escapes) {
            // A backslash with nothing after it leaves the quote unclosed, so it ends in the throw
            // below.
            if (pos >= format.size()) break;
            c = format[pos++];
        }
        out.push_back(c);
    }
    ThrowBadFormat();
}

std::string_view TrimParseWhite(std::string_view text) {
    auto white = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && white(text.front())) text.remove_prefix(1);
    while (!text.empty() && white(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace engine::detail
