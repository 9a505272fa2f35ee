#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "mediation/engine/prefs/IPrefs.h"

namespace Tarnwick::Core {

// The engine's stored preferences (iOS).
class EnginePrefsImpl : public IPrefs {
public:
    void SetString(const std::string& key, const std::string& value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    void SetInt(const std::string& key, int value) override;
    int GetInt(const std::string& key, int defaultValue) override;
    void SetFloat(const std::string& key, float value) override;
    float GetFloat(const std::string& key, float defaultValue) override;
    void SetLong(const std::string& key, std::int64_t value) override;
    std::int64_t GetLong(const std::string& key, std::int64_t defaultValue) override;
    void SetBool(const std::string& key, bool value) override;
    bool GetBool(const std::string& key, bool defaultValue) override;
    bool HasKey(const std::string& key) override;
    void Remove(const std::string& key) override;
};

// The Android plug-in's preferences, so that the plug-in reads what the
// mediation stores: each operation a static call of
// "com.gamehost3d.ads.plugins.PrefsManager".
class AndroidPrefsImpl : public IPrefs {
public:
    static constexpr const char* ClassName = "com.gamehost3d.ads.plugins.PrefsManager";

    void SetString(const std::string& key, const std::string& value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    void SetInt(const std::string& key, int value) override;
    int GetInt(const std::string& key, int defaultValue) override;
    void SetFloat(const std::string& key, float value) override;
    float GetFloat(const std::string& key, float defaultValue) override;
    void SetLong(const std::string& key, std::int64_t value) override;
    std::int64_t GetLong(const std::string& key, std::int64_t defaultValue) override;
    void SetBool(const std::string& key, bool value) override;
    bool GetBool(const std::string& key, bool defaultValue) override;
    bool HasKey(const std::string& key) override;
    void Remove(const std::string& key) override;
};

// Where the mediation's small values live, chosen at first use: the
// plug-in's preferences on Android (and on Linux, where its stand-in
// answers), the engine's elsewhere.
class PrefsManager {
public:
    static IPrefs& Prefs();
    // Chooses again at next use (a new run, or a test of another platform).
    static void Reset();
};

}  // namespace Tarnwick::Core
