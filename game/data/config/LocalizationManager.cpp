/*
 * Answers country questions from one cached platform code, which IsIndian compares in upper case.
 */
#include "game/data/config/LocalizationManager.h"

#include <exception>

#include "engine/core/Utf8.h"
#include "platform/DeviceLocale.h"

std::string LocalizationManager::GetCountryCode() {
    if (countryCode.empty()) {
        try {
            countryCode = platform::DeviceLocale::CountryCode();
        } catch (const std::exception&) {
            // A platform failure counts as an empty code, so IsIndian answers false.
            countryCode.clear();
        }
    }
    return countryCode;
}

bool LocalizationManager::IsIndian() { return engine::Utf8::ToUpper(GetCountryCode()) == "IN"; }

void LocalizationManager::ResetCache() { countryCode.clear(); }
