#pragma once
#include <string>

#include "platform/DeviceLocale.h"

namespace Tarnwick::Core {

// The device's system language as the configuration query sends it.
class LanguageUtil {
public:
    static std::string GetLanguageCode();
    // "zh_CN" for simplified and "zh-HK" for traditional Chinese; a language
    // without a code here (Hindi among them) sends "en", as an unknown one
    // does, so the server always gets a language it serves.
    static std::string ToLanguageCode(platform::SystemLanguage language);
};

}  // namespace Tarnwick::Core
