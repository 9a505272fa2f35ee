#pragma once
#include <array>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// A 128-bit identifier. NewGuid makes a random (version 4) one from the
// system's entropy. Bytes are kept in text order, so comparison orders GUIDs
// as their text does.
class Guid {
public:
    constexpr Guid() = default;  // Empty
    explicit constexpr Guid(const std::array<std::uint8_t, 16>& bytes) : bytes_(bytes) {}

    static Guid NewGuid();
    static constexpr Guid Empty() { return Guid(); }

    // Accepts the D, N, B and P forms, any letter case, surrounding white
    // space. Parse throws std::invalid_argument on anything else.
    static Guid Parse(std::string_view text);
    static bool TryParse(std::string_view text, Guid& result);

    // Lower case. "D" (the default) xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx,
    // "N" 32 digits, "B" {D}, "P" (D); another format throws std::invalid_argument.
    std::string ToString() const { return ToString("D"); }
    std::string ToString(std::string_view format) const;

    constexpr const std::array<std::uint8_t, 16>& Bytes() const { return bytes_; }
    constexpr auto operator<=>(const Guid&) const = default;

private:
    std::array<std::uint8_t, 16> bytes_{};
};

}  // namespace engine
