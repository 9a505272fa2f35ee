#include "platform/DeviceLocale.h"

#include <cstdlib>
#include <mutex>

namespace platform {

namespace {
std::mutex overrideMutex;
std::optional<std::string> countryOverride;
}  // namespace

std::string DeviceLocale::CountryOf(std::string_view localeName) {
    auto underscore = localeName.find('_');
    if (underscore == std::string_view::npos) return {};
    auto rest = localeName.substr(underscore + 1);
    return std::string(rest.substr(0, rest.find_first_of(".@")));
}

std::string DeviceLocale::CountryCode() {
    {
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
