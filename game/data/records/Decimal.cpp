/*
 * Converts decimal amounts between doubles, text and a signed 64-bit count of units, ten billion
 * to one. Each conversion and sum checks the range before a result is built, so an amount that
 * does not fit throws instead of wrapping round.
 */
#include "game/data/records/Decimal.h"

#include <cmath>
#include <limits>
#include <stdexcept>

Decimal Decimal::FromDouble(double value) {
    // Halves round away from zero; 0.1 becomes 1,000,000,000 units. The check below must come
    // before the cast, since casting NaN or an oversized double to an integer is undefined.
    double units = std::round(value * static_cast<double>(UnitsPerOne));
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (!std::isfinite(units) || units >= 9223372036854775808.0 || units < -9223372036854775808.0) {
        throw std::out_of_range("Decimal: value out of range");
    }
    return FromUnits(static_cast<std::int64_t>(units));
}

Decimal Decimal::Parse(std::string_view text) {
    auto bad = [&] { return std::invalid_argument("Decimal: not a number: '" + std::string(text) + "'"); };
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    std::uint64_t whole = 0;
    std::size_t digits = 0;
    // The largest whole part is 922,337,203. Testing after each digit keeps the running value
    // small enough that the next multiplication cannot overflow.
    constexpr std::uint64_t kMaxWhole = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) / UnitsPerOne;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
        whole = whole * 10 + static_cast<std::uint64_t>(text[i] - '0');
        if (whole > kMaxWhole) throw std::out_of_range("Decimal: value out of range");
    }
    std::uint64_t fraction = 0;
    int fractionDigits = 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++fractionDigits) {
            // An eleventh decimal is refused even when it is zero, rather than rounded.
            if (fractionDigits == Scale) throw bad();
            fraction = fraction * 10 + static_cast<std::uint64_t>(text[i] - '0');
        }
        digits += static_cast<std::size_t>(fractionDigits);
    }
    // At least one digit is needed on either side of the point: "5." and ".5" pass, "-" and "." do
    // not. Leftover characters also fail.
    if (digits == 0 || i != text.size()) throw bad();
    // For "12.5" the fraction 5 is multiplied by ten nine times to 5,000,000,000, giving
    // 125,000,000,000 units.
    for (int k = fractionDigits; k < Scale; ++k) fraction *= 10;
    std::uint64_t magnitude = whole * UnitsPerOne + fraction;
    // The largest whole part can still go over the limit once its fraction is added.
    if (magnitude > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        throw std::out_of_range("Decimal: value out of range");
    }
    auto units = static_cast<std::int64_t>(magnitude);
    return FromUnits(negative ? -units : units);
}

std::string Decimal::ToString() const {
    // Through the unsigned magnitude so that the most negative value prints too.
    std::uint64_t magnitude = units_ < 0 ? 0 - static_cast<std::uint64_t>(units_) : static_cast<std::uint64_t>(units_);
    std::string out = units_ < 0 ? "-" : "";
    out += std::to_string(magnitude / UnitsPerOne);
    std::uint64_t fraction = magnitude % UnitsPerOne;
    if (fraction != 0) {
        std::string digits = std::to_string(fraction);
        // Leading zeros are restored before trailing ones go: 1,000,000 units become "0001000000",
        // then "0001".
        digits.insert(0, static_cast<std::size_t>(Scale) - digits.size(), '0');
        while (digits.back() == '0') digits.pop_back();
        out += "." + digits;
    }
    return out;
}

Decimal Decimal::operator+(Decimal other) const {
    std::int64_t sum = 0;
    // The builtin reports overflow, where a plain signed addition would be undefined.
    if (__builtin_add_overflow(units_, other.units_, &sum)) throw std::out_of_range("Decimal: sum out of range");
    return FromUnits(sum);
}

Decimal Decimal::operator-(Decimal other) const {
    std::int64_t diff = 0;
    if (__builtin_sub_overflow(units_, other.units_, &diff)) throw std::out_of_range("Decimal: difference out of range");
    return FromUnits(diff);
}
