/*
 * Turns plain bytes into marked, XORed bytes and back, and carries such bytes as Base64 where text
 * is needed. The marker decides what happens: Scramble leaves marked input alone and Unscramble
 * leaves unmarked input alone, so either can be applied twice to its own result without a second
 * XOR. The text methods are the same steps on string data.
 */
#include "game/data/levels/DataScrambler.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace {

static_assert(DataScrambler::Marker.size() == 7, "the marker is 7 bytes");
static_assert(DataScrambler::Key.size() == 16, "the key is 16 bytes");

// The key repeats every 16 bytes, so byte 16 of the content uses key byte 0 again.
std::uint8_t KeyByte(std::size_t i) { return static_cast<std::uint8_t>(DataScrambler::Key[i % DataScrambler::Key.size()]); }

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

bool DataScrambler::HasMarker(std::span<const std::uint8_t> bytes) {
    // The length test must come first: std::equal reads as many bytes as the marker has, whatever
    // the input holds.
    if (bytes.size() < Marker.size()) return false;
    return std::equal(Marker.begin(), Marker.end(), bytes.begin(),
                      [](char m, std::uint8_t b) { return static_cast<std::uint8_t>(m) == b; });
}

DataScrambler::Bytes DataScrambler::Scramble(std::span<const std::uint8_t> bytes) {
    if (HasMarker(bytes)) return Bytes(bytes.begin(), bytes.end());
    Bytes out;
    out.reserve(Marker.size() + bytes.size());
    for (char m : Marker) out.push_back(static_cast<std::uint8_t>(m));
    for (std::size_t i = 0; i < bytes.size(); ++i) out.push_back(bytes[i] ^ KeyByte(i));
    return out;
}

DataScrambler::Bytes DataScrambler::Unscramble(std::span<const std::uint8_t> bytes) {
    if (!HasMarker(bytes)) return Bytes(bytes.begin(), bytes.end());
    Bytes out;
    out.reserve(bytes.size() - Marker.size());
    // The key position counts from the first byte after the marker, as in Scramble; counting from
    // the start of the input would shift the key by 7 and garble the content.
    for (std::size_t i = Marker.size(); i < bytes.size(); ++i) out.push_back(bytes[i] ^ KeyByte(i - Marker.size()));
    return out;
}

std::string DataScrambler::DecodeText(std::span<const std::uint8_t> bytes) {
    Bytes plain = Unscramble(bytes);
    return std::string(plain.begin(), plain.end());
}

DataScrambler::Bytes DataScrambler::EncodeText(std::string_view text) {
    return Scramble({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

bool DataScrambler::IsMarkedText(std::string_view text) {
    return HasMarker({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

std::string DataScrambler::ToBase64(std::span<const std::uint8_t> bytes) {
    std::string out;
    // Each started group of 3 bytes takes 4 characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // Three bytes form a 24-bit number that is cut into four 6-bit indexes. The single byte
        // 0x41 gives 0x410000, indexes 16 and 16, and so "QQ==".
        std::uint32_t n = static_cast<std::uint32_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) n |= bytes[i + 2];
        out.push_back(kAlphabet[(n >> 18) & 63]);
        out.push_back(kAlphabet[(n >> 12) & 63]);
        out.push_back(i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=');
        out.push_back(i + 2 < bytes.size() ? kAlphabet[n & 63] : '=');
    }
    return out;
}

DataScrambler::Bytes DataScrambler::FromBase64(std::string_view text) {
    std::array<int, 256> value{};
    value.fill(-1);
    for (int i = 0; i < 64; ++i) value[static_cast<unsigned char>(kAlphabet[i])] = i;
    if (text.size() % 4 != 0) throw std::invalid_argument("Base64 text must be a multiple of 4 characters long.");
    Bytes out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        int pad = 0;
        std::uint32_t n = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            char c = text[i + k];
            bool last = i + 4 == text.size();
            // Padding counts only in the last group, as its fourth character or as its third and
            // fourth together. Any other '=' falls through to the table, where it has no value,
            // and throws.
            if (c == '=' && last && k >= 2 && (k == 3 || text[i + 3] == '=')) {
                ++pad;
                n <<= 6;
                continue;
            }
            int v = value[static_cast<unsigned char>(c)];
            if (v < 0 || pad > 0) throw std::invalid_argument("Base64 text holds a character outside the alphabet.");
            n = (n << 6) | static_cast<std::uint32_t>(v);
        }
        // One '=' drops the last byte of the group and two drop the last two, so "QQ==" gives back
        // just 0x41.
        out.push_back(static_cast<std::uint8_t>(n >> 16));
        if (pad < 2) out.push_back(static_cast<std::uint8_t>(n >> 8));
        if (pad < 1) out.push_back(static_cast<std::uint8_t>(n));
    }
    return out;
}
