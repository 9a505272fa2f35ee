#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "core/analysis/FormatDecimal.h"
#include "engine/core/Number.h"

namespace platform::sdk {
struct AnalyticsParameter;
}

namespace Corvelle::Analysis {

namespace detail {
template <typename T>
concept HasToString = requires(const T& v) {
    { v.ToString() } -> std::convertible_to<std::string>;
};
template <typename T>
concept HasFreeToString = requires(const T& v) {
    { ToString(v) } -> std::convertible_to<std::string>;
};
}  // namespace detail

// One analytics parameter: a key and an integer, real or text value, or no
// value at all (default-made, or made from an absent text).
//
// Any value may be given; it is normalised by its exact kind: 32- and 64-bit
// signed integers stay integers, float is widened (the binary value, so 0.1f
// is 0.100000001490116...), double stays, texts stay, a FormatDecimal gives
// its text, null gives "null", and anything else its text form (bool
// "True"/"False", unsigned and 16-bit integers and enums as numbers in text).
class EventParameter {
public:
    using Value = std::variant<std::int64_t, double, std::string>;

    EventParameter() = default;

    template <typename T>
    EventParameter(std::string key, const T& value) : key_(std::move(key)) {
        using U = std::remove_cvref_t<T>;
        if constexpr (std::is_same_v<U, std::nullptr_t>) {
            value_ = std::string("null");
        } else if constexpr (std::is_same_v<U, bool>) {
            value_ = std::string(value ? "True" : "False");
        } else if constexpr (std::is_integral_v<U> && std::is_signed_v<U> &&
                             (sizeof(U) == 4 || sizeof(U) == 8) && !std::is_same_v<U, char> &&
                             !std::is_same_v<U, wchar_t>) {
            value_ = static_cast<std::int64_t>(value);
        } else if constexpr (std::is_same_v<U, float> || std::is_same_v<U, double>) {
            value_ = static_cast<double>(value);
        } else if constexpr (std::is_same_v<U, std::string>) {
            value_ = value;
        } else if constexpr (std::is_same_v<U, std::optional<std::string>>) {
            if (value) value_ = *value;
        } else if constexpr (std::is_array_v<U> || std::is_same_v<U, const char*> || std::is_same_v<U, char*>) {
            const char* text = value;
            if (text) value_ = std::string(text);
        } else if constexpr (std::is_same_v<U, std::string_view>) {
            value_ = std::string(value);
        } else if constexpr (std::is_same_v<U, FormatDecimal>) {
            value_ = value.ToString();
        } else if constexpr (std::is_enum_v<U>) {
            if constexpr (detail::HasFreeToString<U>) {
                value_ = std::string(ToString(value));
            } else {
                value_ = engine::ToString(static_cast<std::underlying_type_t<U>>(value));
            }
        } else if constexpr (std::is_integral_v<U>) {
            value_ = engine::ToString(value);
        } else if constexpr (detail::HasToString<U>) {
            value_ = std::string(value.ToString());
        } else {
            static_assert(detail::HasFreeToString<U>, "EventParameter: the value has no text form");
            value_ = std::string(ToString(value));
        }
    }

    const std::string& Key() const { return key_; }
    const std::optional<Value>& GetValue() const { return value_; }

    // "Int64", "Double", "String"; "None" when absent.
    std::string TypeName() const;
    // The value's text; empty when absent.
    std::string ValueText() const;
    // "{key}({type}): {value}".
    std::string ToString() const;
    // The Firebase Analytics parameter: an absent value goes as "null".
    platform::sdk::AnalyticsParameter ToFirebaseParameter() const;

private:
    std::string key_;
    std::optional<Value> value_;
};

}  // namespace Corvelle::Analysis
