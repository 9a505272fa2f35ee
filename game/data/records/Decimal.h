#pragma once
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

// A base-ten amount with a fixed ten digits after the point, so that sums of
// small money amounts stay exact where a double would drift. Range about
// +/-9.2e8; leaving it throws std::out_of_range.
class Decimal {
public:
    static constexpr int Scale = 10;
    static constexpr std::int64_t UnitsPerOne = 10'000'000'000;

    constexpr Decimal() = default;
    constexpr Decimal(int value) : units_(static_cast<std::int64_t>(value) * UnitsPerOne) {}
    // Rounded to the nearest unit.
    static Decimal FromDouble(double value);
    static constexpr Decimal FromUnits(std::int64_t units) {
        Decimal d;
        d.units_ = units;
        return d;
    }
    // "[-]digits[.digits]" with at most ten decimals; anything else throws
    // std::invalid_argument.
    static Decimal Parse(std::string_view text);

    constexpr std::int64_t Units() const { return units_; }
    double ToDouble() const { return static_cast<double>(units_) / static_cast<double>(UnitsPerOne); }
    // Shortest exact text: "0", "12.5", "-0.0001".
    std::string ToString() const;

    Decimal operator+(Decimal other) const;
    Decimal operator-(Decimal other) const;
    Decimal& operator+=(Decimal other) { return *this = *this + other; }
    constexpr auto operator<=>(const Decimal&) const = default;

private:
    std::int64_t units_ = 0;
};
