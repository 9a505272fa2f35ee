/*
 * Expands a composite format string in one left-to-right pass, copying plain text and replacing
 * each item with its argument's text. The cursor i is shared: the helpers take it by reference and
 * leave it just past what they consumed. Arguments arrive as a pointer plus a function and become
 * text only when an item names them. Errors throw, so a partly built result never reaches the
 * caller.
 */
#include "engine/core/Format.h"

#include <stdexcept>

#include "engine/core/Utf8.h"
#include "engine/core/detail/FormatText.h"

namespace engine::detail {
namespace {

// .NET's own bounds on an item's index and width.
constexpr int kItemLimit = 1'000'000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Needs at least one digit at the cursor, so "{}" and "{ 0}" throw. The limit is tested after each
// digit, which keeps value below 1,000,000 before the next multiplication and so within int.
int ReadNumber(std::string_view format, std::size_t& i) {
    if (i >= format.size() || !IsDigit(format[i])) ThrowBadFormat();
    int value = 0;
    while (i < format.size() && IsDigit(format[i])) {
        value = value * 10 + (format[i++] - '0');
        if (value >= kItemLimit) ThrowBadFormat();
    }
    return value;
}

void SkipSpaces(std::string_view format, std::size_t& i) {
    while (i < format.size() && format[i] == ' ') ++i;
}

}  // namespace

std::string FormatArgs(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size());
    std::size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out.push_back('}');
                i += 2;
                continue;
            }
            ThrowBadFormat();
        }
        if (c != '{') {
            out.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out.push_back('{');
            i += 2;
            continue;
        }

        ++i;
        const int index = ReadNumber(format, i);
        SkipSpaces(format, i);
        int width = 0;
        bool left = false;
        if (i < format.size() && format[i] == ',') {
            ++i;
            SkipSpaces(format, i);
            if (i < format.size() && format[i] == '-') {
                left = true;
                ++i;
            }
            width = ReadNumber(format, i);
            SkipSpaces(format, i);
        }
        std::string_view itemFormat;
        if (i < format.size() && format[i] == ':') {
            std::size_t start = ++i;
            // The first '}' ends the item, so a brace cannot be escaped here: in "{0:F2}}" the
            // second one is read as plain text and throws.
            while (i < format.size() && format[i] != '}') {
                if (format[i] == '{') ThrowBadFormat();
                ++i;
            }
            itemFormat = format.substr(start, i - start);
        }
        if (i >= format.size() || format[i] != '}') ThrowBadFormat();
        ++i;

        if (static_cast<std::size_t>(index) >= args.size()) {
            throw std::invalid_argument(
                "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.");
        }
        std::string text = args[index].format(args[index].value, itemFormat);
        // Width 5 with "42" gives pad 3. Text wider than the width makes pad negative and is
        // written whole, never cut.
        int pad = width - Utf8::Utf16Length(text);
        if (pad > 0 && !left) out.append(static_cast<std::size_t>(pad), ' ');
        out += text;
        if (pad > 0 && left) out.append(static_cast<std::size_t>(pad), ' ');
    }
    return out;
}

}  // namespace engine::detail
