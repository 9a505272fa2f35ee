/*
 * Stores four slice insets in a PNG as a text chunk and finds them again by walking the chunk
 * list. Read steps from chunk to chunk until it meets the keyword, the end chunk or a length that
 * does not fit, and leaves the value to ParseInsets. Write copies the picture's bytes unchanged
 * around one new chunk, whose length and checksum it computes itself.
 */
#include "engine/assets/PictureSlices.h"

#include <array>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "engine/core/Number.h"

namespace engine {
namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The CRC-32 that PNG chunks carry, taken a byte at a time through a table that is built on the
// first call.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::uint32_t ReadBig32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

void AppendBig32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

bool IsPng(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 8 && std::memcmp(bytes.data(), kSignature, 8) == 0;
}

std::optional<Vector4> ParseInsets(std::string_view text) {
    float v[4];
    for (int i = 0; i < 4; ++i) {
        auto comma = text.find(',');
        // The first three fields must be followed by a comma and the fourth must not: "1,2,3"
        // fails at the third field and "1,2,3,4,5" at the fourth.
        if ((i < 3) != (comma != std::string_view::npos)) return std::nullopt;
        auto field = text.substr(0, comma);
        double parsed = 0;
        if (!TryParseDouble(field, parsed) || !std::isfinite(parsed) || parsed < 0) return std::nullopt;
        v[i] = static_cast<float>(parsed);
        text = i < 3 ? text.substr(comma + 1) : std::string_view{};
    }
    return Vector4{v[0], v[1], v[2], v[3]};
}

}  // namespace

namespace PictureSlices {

std::optional<Vector4> Read(std::span<const std::uint8_t> bytes) {
    if (!IsPng(bytes)) return std::nullopt;
    std::size_t at = 8;
    const std::string_view keyword(Keyword);
    // Text chunks may stand anywhere before the image data ends.
    while (at + 12 <= bytes.size()) {
        std::uint32_t length = ReadBig32(&bytes[at]);
        // The loop condition keeps this subtraction from wrapping, and comparing this way avoids
        // adding an untested length to the offset.
        if (length > bytes.size() - at - 12) return std::nullopt;
        const char* type = reinterpret_cast<const char*>(&bytes[at + 4]);
        const auto* data = &bytes[at + 8];
        if (std::memcmp(type, "IEND", 4) == 0) return std::nullopt;
        // The length must exceed the keyword so that the zero byte after it can be read. With
        // "Slice" and "1,2,3,4" the length is 5 + 1 + 7 = 13, leaving 7 characters of value.
        if (std::memcmp(type, "tEXt", 4) == 0 && length > keyword.size() &&
            std::memcmp(data, keyword.data(), keyword.size()) == 0 && data[keyword.size()] == 0) {
            std::string_view value(reinterpret_cast<const char*>(data) + keyword.size() + 1, length - keyword.size() - 1);
            return ParseInsets(value);
        }
        // The 12 covers the length, type and checksum fields, 4 bytes each, which the stored
        // length leaves out.
        at += 12 + length;
    }
    return std::nullopt;
}

std::vector<std::uint8_t> Write(std::span<const std::uint8_t> png, Vector4 border) {
    // The header chunk is always first and always 13 bytes long.
    constexpr std::size_t kAfterHeader = 8 + 12 + 13;
    if (!IsPng(png) || png.size() < kAfterHeader || std::memcmp(&png[12], "IHDR", 4) != 0) {
        throw std::invalid_argument("PictureSlices::Write needs a PNG file.");
    }
    std::string text = std::string(Keyword) + '\0' + ToString(border.x) + "," + ToString(border.y) + "," +
                       ToString(border.z) + "," + ToString(border.w);
    std::vector<std::uint8_t> chunk{'t', 'E', 'X', 't'};
    chunk.insert(chunk.end(), text.begin(), text.end());
    std::vector<std::uint8_t> out(png.begin(), png.begin() + kAfterHeader);
    // The length counts the text only, whereas the checksum below covers the type and the text.
    AppendBig32(out, static_cast<std::uint32_t>(text.size()));
    out.insert(out.end(), chunk.begin(), chunk.end());
    AppendBig32(out, Crc32(chunk));
    // The new chunk comes ahead of any slice chunk the picture already had, and Read stops at the
    // first one, so the new insets win.
    out.insert(out.end(), png.begin() + kAfterHeader, png.end());
    return out;
}

}  // namespace PictureSlices

}  // namespace engine
