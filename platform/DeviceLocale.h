#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The phone's system language, as the engine enumerates it.
enum class SystemLanguage {
    Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch, English, Estonian,
    Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian, Italian, Japanese, Korean,
    Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian, Slovak, Slovenian, Spanish,
    Swedish, Thai, Turkish, Ukrainian, Vietnamese, ChineseSimplified, ChineseTraditional, Hindi, Unknown,
};

// Stand-in for the phone's default locale: the country of the process's
// locale (LC_ALL, then LANG), unless a country was set in its place.
class DeviceLocale {
public:
    // "US" for "en_US.UTF-8"; empty when the locale names no country.
    static std::string CountryCode();
    static void SetCountryOverride(std::optional<std::string> country);
    // The country part of a POSIX locale name.
    static std::string CountryOf(std::string_view localeName);

    // The language of the process's locale (LC_ALL, then LANG).
    static platform::SystemLanguage SystemLanguage();
    // "zh_CN.UTF-8" is ChineseSimplified, zh_TW and zh_HK ChineseTraditional;
    // "C", "POSIX" and languages outside the enumeration are Unknown.
    static platform::SystemLanguage LanguageOf(std::string_view localeName);
};

}  // namespace platform
