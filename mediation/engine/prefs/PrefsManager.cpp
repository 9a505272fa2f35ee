/*
 * Offers one key-value store behind a common interface, backed on Android by static calls into a
 * Java class and elsewhere by the engine's preferences. PrefsManager picks the implementation at
 * the first request and keeps it in a process-wide slot, guarded by a mutex, until a reset. The
 * methods of both implementations only translate calls and cache no values, so resetting the slot
 * does not erase what was written.
 */
#include "mediation/engine/prefs/PrefsManager.h"

#include <mutex>

#include "engine/core/PlayerPrefs.h"
#include "mediation/engine/prefs/APlayerPrefs.h"
#include "mediation/engine/utils/Utils2.h"
#include "platform/android/AndroidJavaClass.h"

namespace Tarnwick::Core {

void EnginePrefsImpl::SetString(const std::string& key, const std::string& value) {
    engine::PlayerPrefs::SetString(key, value);
}
std::string EnginePrefsImpl::GetString(const std::string& key, const std::string& defaultValue) {
    return engine::PlayerPrefs::GetString(key, defaultValue);
}
void EnginePrefsImpl::SetInt(const std::string& key, int value) { engine::PlayerPrefs::SetInt(key, value); }
int EnginePrefsImpl::GetInt(const std::string& key, int defaultValue) {
    return engine::PlayerPrefs::GetInt(key, defaultValue);
}
void EnginePrefsImpl::SetFloat(const std::string& key, float value) { engine::PlayerPrefs::SetFloat(key, value); }
float EnginePrefsImpl::GetFloat(const std::string& key, float defaultValue) {
    return engine::PlayerPrefs::GetFloat(key, defaultValue);
}
// Longs and bools go through APlayerPrefs, which encodes them: 5000000000 is kept as the text
// "5000000000" and true as the int 1. They therefore share storage types with strings and ints,
// and GetInt on a bool's key gives 1 or 0.
void EnginePrefsImpl::SetLong(const std::string& key, std::int64_t value) { APlayerPrefs::SetLong(key, value); }
std::int64_t EnginePrefsImpl::GetLong(const std::string& key, std::int64_t defaultValue) {
    return APlayerPrefs::GetLong(key, defaultValue);
}
void EnginePrefsImpl::SetBool(const std::string& key, bool value) { APlayerPrefs::SetBool(key, value); }
bool EnginePrefsImpl::GetBool(const std::string& key, bool defaultValue) {
    return APlayerPrefs::GetBool(key, defaultValue);
}
bool EnginePrefsImpl::HasKey(const std::string& key) { return engine::PlayerPrefs::HasKey(key); }
void EnginePrefsImpl::Remove(const std::string& key) { engine::PlayerPrefs::DeleteKey(key); }

namespace {
// Makes a new wrapper object for each call, so the implementation has no Java handle to keep or
// release between calls.
platform::android::AndroidJavaClass Plugin() { return platform::android::AndroidJavaClass(AndroidPrefsImpl::ClassName); }
}  // namespace

// The Java method is found by its name at run time, so these strings must match the plugin's
// static methods exactly; the compiler cannot check them.
void AndroidPrefsImpl::SetString(const std::string& key, const std::string& value) {
    Plugin().CallStatic("putString", key, value);
}
std::string AndroidPrefsImpl::GetString(const std::string& key, const std::string& defaultValue) {
    // The template argument names the return type, which has to fit the Java method's signature.
    // The default is passed along, so the Java side decides when it applies.
    return Plugin().CallStatic<std::string>("getString", key, defaultValue);
}
void AndroidPrefsImpl::SetInt(const std::string& key, int value) { Plugin().CallStatic("putInt", key, value); }
int AndroidPrefsImpl::GetInt(const std::string& key, int defaultValue) {
    return Plugin().CallStatic<int>("getInt", key, defaultValue);
}
void AndroidPrefsImpl::SetFloat(const std::string& key, float value) { Plugin().CallStatic("putFloat", key, value); }
float AndroidPrefsImpl::GetFloat(const std::string& key, float defaultValue) {
    return Plugin().CallStatic<float>("getFloat", key, defaultValue);
}
// Longs and booleans have Java calls of their own, so the text and int encoding of the engine
// store is not used here.
void AndroidPrefsImpl::SetLong(const std::string& key, std::int64_t value) { Plugin().CallStatic("putLong", key, value); }
std::int64_t AndroidPrefsImpl::GetLong(const std::string& key, std::int64_t defaultValue) {
    return Plugin().CallStatic<std::int64_t>("getLong", key, defaultValue);
}
void AndroidPrefsImpl::SetBool(const std::string& key, bool value) { Plugin().CallStatic("putBoolean", key, value); }
bool AndroidPrefsImpl::GetBool(const std::string& key, bool defaultValue) {
    return Plugin().CallStatic<bool>("getBoolean", key, defaultValue);
}
bool AndroidPrefsImpl::HasKey(const std::string& key) { return Plugin().CallStatic<bool>("contains", key); }
void AndroidPrefsImpl::Remove(const std::string& key) { Plugin().CallStatic("remove", key); }

namespace {

// The chosen store with the mutex that guards it; a null pointer means no choice has been made
// yet.
struct Chosen {
    std::mutex mutex;
    std::unique_ptr<IPrefs> prefs;
};

// A function-local static is built on first use and its initialisation is thread-safe, so the slot
// is ready even for a caller that runs during static initialisation.
Chosen& Choice() {
    static Chosen chosen;
    return chosen;
}

}  // namespace

// The lock covers only the choice. The reference is used after the lock is released, so calls on
// the store itself are not serialised by it.
IPrefs& PrefsManager::Prefs() {
    auto& choice = Choice();
    std::lock_guard lock(choice.mutex);
    if (!choice.prefs) {
        if (Utils2::IsRunningOnAndroid()) {
            choice.prefs = std::make_unique<AndroidPrefsImpl>();
        } else {
            choice.prefs = std::make_unique<EnginePrefsImpl>();
        }
    }
    return *choice.prefs;
}

// Destroys the store, so a reference obtained from Prefs earlier must not be used afterwards. The
// next Prefs call checks the platform again and builds a new store.
void PrefsManager::Reset() {
    auto& choice = Choice();
    std::lock_guard lock(choice.mutex);
    choice.prefs.reset();
}

}  // namespace Tarnwick::Core
