/*
 * Puts a preferences class into the Java bridge whose methods read and write the engine's
 * PlayerPrefs. Each Java type maps onto a stored string, int or float, so the getter for a type
 * has to undo exactly what its setter stored. Install is the entry point and leaves a class alone
 * that is already registered under the name.
 */
#include "platform/android/AdPluginClasses.h"

#include <cstdint>
#include <string>

#include "engine/core/Number.h"
#include "engine/core/PlayerPrefs.h"
#include "platform/android/AndroidBridge.h"

namespace platform::android {
namespace {

// The keys go to PlayerPrefs unchanged, so the methods share one key space with the engine's other
// preferences. A boolean is true only when the stored int is exactly 1: after putInt of 2,
// getBoolean answers false.
void RegisterPrefsManager() {
    using engine::PlayerPrefs;
    AndroidBridge::RegisterClass(AdPluginClasses::PrefsManager)
        ->Method("putString", [](const std::string& key, const std::string& value) { PlayerPrefs::SetString(key, value); })
        .Method("getString",
                [](const std::string& key, const std::string& fallback) { return PlayerPrefs::GetString(key, fallback); })
        .Method("putInt", [](const std::string& key, std::int32_t value) { PlayerPrefs::SetInt(key, value); })
        .Method("getInt", [](const std::string& key, std::int32_t fallback) { return PlayerPrefs::GetInt(key, fallback); })
        .Method("putFloat", [](const std::string& key, float value) { PlayerPrefs::SetFloat(key, value); })
        .Method("getFloat", [](const std::string& key, float fallback) { return PlayerPrefs::GetFloat(key, fallback); })
        .Method("putLong",
                [](const std::string& key, std::int64_t value) { PlayerPrefs::SetString(key, engine::ToString(value)); })
        .Method("getLong",
                [](const std::string& key, std::int64_t fallback) {
                    // Longs are stored as text, so the getter has to parse them back. A missing
                    // key or text that does not parse gives the caller's fallback, never the 0 set
                    // here.
                    std::int64_t value = 0;
                    if (!PlayerPrefs::HasKey(key) || !engine::TryParseLong(PlayerPrefs::GetString(key), value)) {
                        return fallback;
                    }
                    return value;
                })
        .Method("putBoolean", [](const std::string& key, bool value) { PlayerPrefs::SetInt(key, value ? 1 : 0); })
        .Method("getBoolean",
                [](const std::string& key, bool fallback) { return PlayerPrefs::GetInt(key, fallback ? 1 : 0) == 1; })
        .Method("contains", [](const std::string& key) { return PlayerPrefs::HasKey(key); })
        .Method("remove", [](const std::string& key) { PlayerPrefs::DeleteKey(key); });
}

}  // namespace

void AdPluginClasses::Install() {
    if (!AndroidBridge::FindClass(PrefsManager)) RegisterPrefsManager();
}

}  // namespace platform::android
