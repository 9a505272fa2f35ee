/*
 * Takes POSIX locale names apart into a country and an engine language, and answers both for the
 * process. The process queries take the first of LC_ALL and LANG that is set and not empty and
 * hand it to the parsers, which depend on nothing but their argument. The country can also be
 * overridden; that override is shared state behind a mutex and is looked at before the
 * environment. The language ignores it.
 */
#include "platform/DeviceLocale.h"

#include <cctype>
#include <cstdlib>
#include <mutex>
#include <utility>

namespace platform {

namespace {
std::mutex overrideMutex;
// No value means the environment decides. A held empty string is still an override and answers "no
// country".
std::optional<std::string> countryOverride;
}  // namespace

std::string DeviceLocale::CountryOf(std::string_view localeName) {
    auto underscore = localeName.find('_');
    if (underscore == std::string_view::npos) return {};
    auto rest = localeName.substr(underscore + 1);
    // Cuts off the codeset and modifier: "en_US.UTF-8" leaves "US.UTF-8" after the underscore, and
    // the dot at index 2 ends the country at "US". With neither mark the search gives npos and
    // substr keeps the whole rest.
    return std::string(rest.substr(0, rest.find_first_of(".@")));
}

platform::SystemLanguage DeviceLocale::LanguageOf(std::string_view localeName) {
    using L = platform::SystemLanguage;
    // Without a separator `end` is npos and the whole name is the language, so "C" becomes "c",
    // matches no code and ends as Unknown.
    auto end = localeName.find_first_of("_.@-");
    std::string language(localeName.substr(0, end));
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    for (auto& c : language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Chinese is settled here because its script follows from the country; the table below has no
    // "zh" entry. A bare "zh" or another country gives the general Chinese.
    if (language == "zh") {
        auto country = CountryOf(localeName);
        if (country == "CN" || country == "SG") return L::ChineseSimplified;
        if (country == "TW" || country == "HK" || country == "MO") return L::ChineseTraditional;
        return L::Chinese;
    }
    // ISO 639-1 codes, with the older ones the system may still report.
    static const std::pair<const char*, L> kCodes[] = {
        {"af", L::Afrikaans}, {"ar", L::Arabic},     {"eu", L::Basque},     {"be", L::Belarusian},
        {"bg", L::Bulgarian}, {"ca", L::Catalan},    {"cs", L::Czech},      {"da", L::Danish},
        {"nl", L::Dutch},     {"en", L::English},    {"et", L::Estonian},   {"fo", L::Faroese},
        {"fi", L::Finnish},   {"fr", L::French},     {"de", L::German},     {"el", L::Greek},
        {"he", L::Hebrew},    {"iw", L::Hebrew},     {"hu", L::Hungarian},  {"is", L::Icelandic},
        {"id", L::Indonesian}, {"in", L::Indonesian}, {"it", L::Italian},   {"ja", L::Japanese},
        {"ko", L::Korean},    {"lv", L::Latvian},    {"lt", L::Lithuanian}, {"no", L::Norwegian},
        {"nb", L::Norwegian}, {"nn", L::Norwegian},  {"pl", L::Polish},     {"pt", L::Portuguese},
        {"ro", L::Romanian},  {"ru", L::Russian},    {"sr", L::SerboCroatian}, {"hr", L::SerboCroatian},
        {"bs", L::SerboCroatian}, {"sk", L::Slovak}, {"sl", L::Slovenian},  {"es", L::Spanish},
        {"sv", L::Swedish},   {"th", L::Thai},       {"tr", L::Turkish},    {"uk", L::Ukrainian},
        {"vi", L::Vietnamese}, {"hi", L::Hindi},
    };
    for (const auto& [code, value] : kCodes) {
        if (language == code) return value;
    }
    return L::Unknown;
}

platform::SystemLanguage DeviceLocale::SystemLanguage() {
    for (const char* name : {"LC_ALL", "LANG"}) {
        const char* value = std::getenv(name);
        // An empty variable counts as unset. The first one with text decides alone: LC_ALL="C"
        // gives Unknown even when LANG names a language.
        if (value && *value) return LanguageOf(value);
    }
    return platform::SystemLanguage::Unknown;
}

std::string DeviceLocale::CountryCode() {
    {
        // The inner block releases the lock before the environment is read; the override is copied
        // out while it is held.
        std::lock_guard lock(overrideMutex);
        if (countryOverride) return *countryOverride;
    }
    for (const char* name : {"LC_ALL", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return CountryOf(value);
    }
    return {};
}

void DeviceLocale::SetCountryOverride(std::optional<std::string> country) {
    std::lock_guard lock(overrideMutex);
    countryOverride = std::move(country);
}

}  // namespace platform
