#pragma once
#include <string>

// The device's country, which picks the Indian level names.
class LocalizationManager {
public:
    // Asked of the platform once and cached; an empty answer is asked again.
    static std::string GetCountryCode();
    static bool IsIndian();
    // Forgets the cached code (tests, and a locale change).
    static void ResetCache();

private:
    static inline std::string countryCode;
};
