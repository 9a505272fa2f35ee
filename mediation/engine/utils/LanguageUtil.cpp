/*
 * Maps the platform's system language to the short code that is sent out. GetLanguageCode reads
 * the device's setting anew at each call and passes it through ToLanguageCode, which depends on
 * its argument alone and always returns a non-empty code.
 */
#include "mediation/engine/utils/LanguageUtil.h"

namespace Tarnwick::Core {

std::string LanguageUtil::GetLanguageCode() { return ToLanguageCode(platform::DeviceLocale::SystemLanguage()); }

std::string LanguageUtil::ToLanguageCode(platform::SystemLanguage language) {
    using L = platform::SystemLanguage;
    switch (language) {
        case L::Afrikaans: return "af";
        case L::Arabic: return "ar";
        case L::Basque: return "eu";
        case L::Belarusian: return "be";
        case L::Bulgarian: return "bg";
        case L::Catalan: return "ca";
        // Chinese with no script named; the two script-specific values have their own cases
        // further down.
        case L::Chinese: return "zh";
        case L::Czech: return "cs";
        case L::Danish: return "da";
        case L::Dutch: return "nl";
        case L::English: return "en";
        case L::Estonian: return "et";
        case L::Faroese: return "fo";
        case L::Finnish: return "fi";
        case L::French: return "fr";
        case L::German: return "de";
        case L::Greek: return "el";
        case L::Hebrew: return "he";
        case L::Hungarian: return "hu";
        case L::Icelandic: return "is";
        // This is the older ISO 639 code for Indonesian; the current one is "id", so a comparison
        // elsewhere has to expect "in".
        case L::Indonesian: return "in";
        case L::Italian: return "it";
        case L::Japanese: return "ja";
        case L::Korean: return "ko";
        case L::Latvian: return "lv";
        case L::Lithuanian: return "lt";
        case L::Norwegian: return "no";
        case L::Polish: return "pl";
        case L::Portuguese: return "pt";
        case L::Romanian: return "ro";
        case L::Russian: return "ru";
        // The combined language is sent under the code for Serbian.
        case L::SerboCroatian: return "sr";
        case L::Slovak: return "sk";
        case L::Slovenian: return "sl";
        case L::Spanish: return "es";
        case L::Swedish: return "sv";
        case L::Thai: return "th";
        case L::Turkish: return "tr";
        case L::Ukrainian: return "uk";
        case L::Vietnamese: return "vi";
        // The separators differ, an underscore here and a hyphen in the next case, so code that
        // splits or compares these values must handle both.
        case L::ChineseSimplified: return "zh_CN";
        case L::ChineseTraditional: return "zh-HK";
        case L::Hindi:
        case L::Unknown: return "en";
    }
    // Reached by a value that matches no case. With no default label, compilers can still warn
    // when a new enumerator is left out of the switch.
    return "en";
}

}  // namespace Tarnwick::Core
