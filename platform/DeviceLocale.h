#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Stand-in for the phone's default locale: the country of the process's
// locale (LC_ALL, then LANG), unless a country was set in its place.
class DeviceLocale {
public:
    // "US" for "en_US.UTF-8"; empty when the locale names no country.
    static std::string CountryCode();
    static void SetCountryOverride(std::optional<std::string> country);
    // The country part of a POSIX locale name.
    static std::string CountryOf(std::string_view localeName);
};

}  // namespace platform
