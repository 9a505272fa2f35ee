/*
 * Adds 64-bit integers and booleans to the engine's preferences by encoding them as strings and
 * ints.
 */
#include "mediation/engine/prefs/APlayerPrefs.h"

#include "engine/core/Number.h"
#include "engine/core/PlayerPrefs.h"

namespace Tarnwick::Core {

void APlayerPrefs::SetLong(const std::string& key, std::int64_t value) {
    engine::PlayerPrefs::SetString(key, engine::ToString(value));
}

std::int64_t APlayerPrefs::GetLong(const std::string& key, std::int64_t defaultValue) {
    std::int64_t value = 0;
    // The default goes in as text, so a missing key simply parses back to it.
    const auto text = engine::PlayerPrefs::GetString(key, engine::ToString(defaultValue));
    return engine::TryParseLong(text, value) ? value : defaultValue;
}

void APlayerPrefs::SetBool(const std::string& key, bool value) { engine::PlayerPrefs::SetInt(key, value ? 1 : 0); }

bool APlayerPrefs::GetBool(const std::string& key, bool defaultValue) {
    // A stored 2 reads as false, even when the default is true.
    return engine::PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}

}  // namespace Tarnwick::Core
