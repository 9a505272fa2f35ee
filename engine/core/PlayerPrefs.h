#pragma once
#include <chrono>
#include <string>
#include <string_view>

namespace engine {

// Stored preferences: ints, floats and strings by key, kept in "prefs.json"
// in the persistent data folder. Loaded on first use. A change reaches the
// file by itself within about 50 ms (changes meanwhile join one write) on a
// thread of its own, atomically; Save writes at once. A file read whole is
// kept as "prefs.json.bak", which is read when the file is missing or
// damaged. A key holds one value of one type: setting it again with another
// type replaces it, and getting it as another type gives the default. Keys and
// values are UTF-8 (a string that is not valid UTF-8 is stored with U+FFFD in
// place of each bad byte). Safe from any thread.
class PlayerPrefs {
public:
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes the file when anything changed since it was read or last saved.
    // A failed write is logged and kept pending for the next Save (the
    // writer tries again, less and less often).
    static void Save();

    // How long the writer lets changes gather before it writes (50 ms).
    static void SetWriteDelay(std::chrono::milliseconds delay);

    // Forgets what was not saved and reads the file again on next use, from
    // the persistent data folder of that moment (tests: a restart).
    static void Reload();
};

}  // namespace engine
