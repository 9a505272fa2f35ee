#pragma once
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

// Numbers to text and back, en-US and culture-invariant: never through the
// process locale. Formats follow the ones the game's code is written with:
//   standard  G[n] D[n] X[n] x[n] N[n] F[n] E[n] P[n] R  (D and X: integers only)
//   custom    0 # . , % ; 'literal' "literal" \c, e.g. "00", "0.00", "#,##0"
// Without a format a number prints as the shortest text that reads back to
// the same value (0.5 -> "0.5", 1e20 -> "1E+20"). Floating-point values are
// rounded from that shortest form, half away from zero (1.005 -> F2 "1.01"),
// and a result that rounds to zero never carries a minus sign. A bad format
// throws std::invalid_argument. Custom exponent notation ("0.0E+0") is not
// supported and throws too.
namespace engine {

namespace detail {
std::string FormatSigned(std::int64_t value, int bits, std::string_view format);
std::string FormatUnsigned(std::uint64_t value, int bits, std::string_view format);
}  // namespace detail

template <typename T>
concept FormattableInteger =
    std::integral<T> && !std::same_as<std::remove_cv_t<T>, bool> && !std::same_as<std::remove_cv_t<T>, char> &&
    !std::same_as<std::remove_cv_t<T>, wchar_t> && !std::same_as<std::remove_cv_t<T>, char8_t> &&
    !std::same_as<std::remove_cv_t<T>, char16_t> && !std::same_as<std::remove_cv_t<T>, char32_t>;

template <FormattableInteger T>
std::string ToString(T value, std::string_view format = {}) {
    constexpr int bits = static_cast<int>(sizeof(T) * 8);
    if constexpr (std::is_signed_v<T>) {
        return detail::FormatSigned(value, bits, format);
    } else {
        return detail::FormatUnsigned(value, bits, format);
    }
}
std::string ToString(double value, std::string_view format = {});
std::string ToString(float value, std::string_view format = {});
std::string ToString(bool value);  // "True" / "False"

// Accept surrounding white space and a leading + or -; integers take digits
// only, floating-point values also a decimal point, "," between integer
// digits, an exponent, "Infinity", "∞" and "NaN". Anything else throws
// std::invalid_argument; an integer out of range throws std::out_of_range; a
// floating-point value out of range becomes infinity or zero.
int ParseInt(std::string_view text);
std::int64_t ParseLong(std::string_view text);
float ParseFloat(std::string_view text);
double ParseDouble(std::string_view text);

// Same rules; false (and result 0) instead of throwing.
bool TryParseInt(std::string_view text, int& result);
bool TryParseLong(std::string_view text, std::int64_t& result);
bool TryParseFloat(std::string_view text, float& result);
bool TryParseDouble(std::string_view text, double& result);

}  // namespace engine
