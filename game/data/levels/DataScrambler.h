#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The byte scrambler under level files, saved word maps and configuration
// texts. It hides content from a casual look; it protects nothing, so its key
// is a format constant, not a secret. tools/content reads Marker and Key from
// this header, so they live here and nowhere else.
class DataScrambler {
public:
    using Bytes = std::vector<std::uint8_t>;

    static constexpr std::string_view Marker = "QMWORD1";           // 7 bytes
    static constexpr std::string_view Key = "quillmarsh-words";     // 16 bytes

    static bool HasMarker(std::span<const std::uint8_t> bytes);
    // Marker + each byte XOR the key; input already marked comes back as is.
    static Bytes Scramble(std::span<const std::uint8_t> bytes);
    // The inverse; input without the marker comes back as is.
    static Bytes Unscramble(std::span<const std::uint8_t> bytes);

    static std::string DecodeText(std::span<const std::uint8_t> bytes);
    static Bytes EncodeText(std::string_view text);
    static bool IsMarkedText(std::string_view text);

    static std::string ToBase64(std::span<const std::uint8_t> bytes);
    // Throws std::invalid_argument on text that is not standard Base64.
    static Bytes FromBase64(std::string_view text);
};
