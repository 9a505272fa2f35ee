/*
 * Makes, reads and prints 128-bit identifiers as sixteen bytes held in the order their hex digits
 * are written. Parsing and printing therefore walk the bytes front to back with no reordering, and
 * both put dashes before bytes 4, 6, 8 and 10. Parse is TryParse with failure turned into an
 * exception.
 */
#include "engine/core/Guid.h"

#include <random>
#include <stdexcept>

#include "engine/core/detail/FormatText.h"

namespace engine {
namespace {

constexpr char kHex[] = "0123456789abcdef";

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

Guid Guid::NewGuid() {
    // One device per thread, so concurrent callers share no generator state and need no lock.
    thread_local std::random_device device;
    std::array<std::uint8_t, 16> bytes;
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        std::uint32_t word = device();
        for (std::size_t k = 0; k < 4; ++k) bytes[i + k] = static_cast<std::uint8_t>(word >> (8 * k));
    }
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return Guid(bytes);
}

// The result is reset first, so a failed parse leaves the empty value and not the caller's old
// one.
bool Guid::TryParse(std::string_view text, Guid& result) {
    result = Guid();
    auto s = detail::TrimParseWhite(text);
    if ((s.size() == 38 && s.front() == '{' && s.back() == '}') ||
        (s.size() == 38 && s.front() == '(' && s.back() == ')')) {
        s = s.substr(1, 36);
    }
    const bool dashed = s.size() == 36;
    if (!dashed && s.size() != 32) return false;
    std::array<std::uint8_t, 16> bytes{};
    std::size_t pos = 0;
    for (std::size_t i = 0; i < 16; ++i) {
        // Dashes are expected at exactly these text positions; one anywhere else fails as a hex
        // digit. The accepted lengths, 32 digits or 32 plus four dashes, keep s[pos + 1] in
        // bounds.
        if (dashed && (pos == 8 || pos == 13 || pos == 18 || pos == 23)) {
            if (s[pos] != '-') return false;
            ++pos;
        }
        int hi = HexValue(s[pos]), lo = HexValue(s[pos + 1]);
        if (hi < 0 || lo < 0) return false;
        bytes[i] = static_cast<std::uint8_t>(hi << 4 | lo);
        pos += 2;
    }
    result = Guid(bytes);
    return true;
}

Guid Guid::Parse(std::string_view text) {
    Guid result;
    if (!TryParse(text, result)) throw std::invalid_argument("Unrecognized Guid format.");
    return result;
}

std::string Guid::ToString(std::string_view format) const {
    // An empty format means D, and one longer than a single character becomes '?', which the check
    // below rejects.
    char f = format.empty() ? 'D' : format.size() == 1 ? format[0] : '?';
    if (f >= 'a' && f <= 'z') f = static_cast<char>(f - 'a' + 'A');
    if (f != 'D' && f != 'N' && f != 'B' && f != 'P') {
        throw std::invalid_argument(R"(Format string can be only "D", "d", "N", "n", "P", "p", "B" or "b".)");
    }
    std::string out;
    if (f == 'B') out.push_back('{');
    if (f == 'P') out.push_back('(');
    for (std::size_t i = 0; i < bytes_.size(); ++i) {
        if (f != 'N' && (i == 4 || i == 6 || i == 8 || i == 10)) out.push_back('-');
        out.push_back(kHex[bytes_[i] >> 4]);
        out.push_back(kHex[bytes_[i] & 0x0F]);
    }
    if (f == 'B') out.push_back('}');
    if (f == 'P') out.push_back(')');
    return out;
}

}  // namespace engine
