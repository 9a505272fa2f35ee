#pragma once
#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Number.h"

namespace engine {

namespace detail {

// One argument of a composite format, formatted only if an item asks for it.
struct FormatArg {
    const void* value;
    std::string (*format)(const void* value, std::string_view itemFormat);
};

template <typename T>
concept ToStringWithFormat = requires(const T& v, std::string_view itemFormat) {
    { v.ToString(itemFormat) } -> std::convertible_to<std::string>;
};
template <typename T>
concept ToStringPlain = requires(const T& v) {
    { v.ToString() } -> std::convertible_to<std::string>;
};
template <typename>
inline constexpr bool kUnformattable = false;

template <typename T>
std::string FormatOne(const void* p, std::string_view itemFormat) {
    const T& v = *static_cast<const T*>(p);
    if constexpr (std::same_as<T, bool>) {
        return ToString(v);
    } else if constexpr (std::same_as<T, char>) {
        return std::string(1, v);
    } else if constexpr (FormattableInteger<T> || std::same_as<T, float> || std::same_as<T, double>) {
        return ToString(v, itemFormat);
    } else if constexpr (std::same_as<T, const char*> || std::same_as<T, char*>) {
        return v ? std::string(v) : std::string();  // a null text prints nothing
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(v));
    } else if constexpr (ToStringWithFormat<T>) {
        return v.ToString(itemFormat);
    } else if constexpr (ToStringPlain<T>) {
        return v.ToString();
    } else {
        static_assert(kUnformattable<T>, "Format takes text, bool, char, numbers and types with ToString(); "
                                         "pass an enum as its name or its number");
        return {};
    }
}

std::string FormatArgs(std::string_view format, std::span<const FormatArg> args);

}  // namespace detail

// Composite formatting in the style the game's text is written in:
// "{index[,alignment][:format]}" items, "{{" and "}}" for braces.
//   Format("{0} has {1:F2}", "Ann", 2.5)        -> "Ann has 2.50"
//   Format("[{0,5}|{1,-3}]", 42, "a")           -> "[   42|a  ]"
//   Format("Image_{0:yyyyMMdd_HHmmss}.jpg", t)  -> "Image_20250101_093000.jpg"
// Numbers take the formats of ToString (Number.h); DateTime, TimeSpan, Guid
// and other types with ToString(format) get the item's format; bool prints
// "True" / "False". Alignment pads with spaces to a width counted in UTF-16
// units, as the game measures text. A malformed format throws
// std::invalid_argument, as does an index past the last argument.
template <typename... Args>
std::string Format(std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return detail::FormatArgs(format, {});
    } else {
        const detail::FormatArg list[] = {{&args, &detail::FormatOne<Args>}...};
        return detail::FormatArgs(format, list);
    }
}

}  // namespace engine
