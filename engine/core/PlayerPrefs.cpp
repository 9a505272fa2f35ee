#include "engine/core/PlayerPrefs.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <variant>

#include "engine/core/AppInfo.h"
#include "engine/core/Debug.h"
#include "engine/core/File.h"
#include "engine/core/Json.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The file holds one object per key naming the value's type:
//     {"coins": {"int": 200}, "volume": {"float": 0.5}, "name": {"string": "Ann"}}
using Value = std::variant<int, float, std::string>;
constexpr const char* kTypeNames[] = {"int", "float", "string"};

struct Store {
    std::mutex mutex;
    std::mutex saveMutex;  // taken before `mutex`; keeps writes in the order of their snapshots
    bool loaded = false;
    bool dirty = false;
    fs::path path;
    std::map<std::string, Value, std::less<>> values;
};

Store& S() {
    static Store s;
    return s;
}

std::optional<Value> ParseEntry(const nlohmann::json& entry) {
    if (!entry.is_object() || entry.size() != 1) return std::nullopt;
    auto it = entry.begin();
    const std::string& type = it.key();
    const nlohmann::json& v = it.value();
    if (type == "int") return Value(FromJson<int>(v));
    if (type == "float") return Value(FromJson<float>(v));
    if (type == "string") return Value(FromJson<std::string>(v));
    return std::nullopt;
}

void LoadLocked(Store& s) {
    if (s.loaded) return;
    s.path = fs::path(AppInfo::PersistentDataPath()) / "prefs.json";  // may throw: then still unloaded
    s.loaded = true;
    s.dirty = false;
    s.values.clear();
    std::error_code ec;
    if (!fs::exists(s.path, ec)) return;
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(File::ReadAllText(s.path));
        if (!doc.is_object()) throw std::runtime_error("not a JSON object");
    } catch (const std::exception& e) {
        Debug::LogError("PlayerPrefs: cannot read '" + s.path.string() + "', starting empty: " + e.what());
        return;
    }
    for (const auto& [key, entry] : doc.items()) {
        std::optional<Value> value;
        try {
            value = ParseEntry(entry);
        } catch (const JsonError&) {
        }
        if (value) {
            s.values.insert_or_assign(key, std::move(*value));
        } else {
            Debug::LogWarning("PlayerPrefs: skipped the unreadable entry '" + key + "' of '" + s.path.string() + "'");
        }
    }
}

// Runs fn(store) under the lock, with the file read.
template <typename Fn>
auto Locked(Fn fn) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    LoadLocked(s);
    return fn(s);
}

template <typename T>
void Set(std::string_view key, T value) {
    Locked([&](Store& s) {
        auto it = s.values.find(key);
        if (it == s.values.end()) {
            s.values.emplace(std::string(key), Value(std::move(value)));
        } else {
            it->second = Value(std::move(value));
        }
        s.dirty = true;
    });
}

template <typename T>
T Get(std::string_view key, T defaultValue) {
    return Locked([&](Store& s) {
        auto it = s.values.find(key);
        const T* v = it == s.values.end() ? nullptr : std::get_if<T>(&it->second);
        return v ? *v : defaultValue;
    });
}

}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int value) { Set(key, value); }
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Get(key, defaultValue); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Set(key, value); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Get(key, defaultValue); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Get(key, std::string(defaultValue));
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return Locked([&](Store& s) { return s.values.find(key) != s.values.end(); });
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Locked([&](Store& s) {
        if (auto it = s.values.find(key); it != s.values.end()) {
            s.values.erase(it);
            s.dirty = true;
        }
    });
}

void PlayerPrefs::DeleteAll() {
    Locked([](Store& s) {
        if (s.values.empty()) return;
        s.values.clear();
        s.dirty = true;
    });
}

void PlayerPrefs::Save() {
    auto& s = S();
    std::lock_guard saving(s.saveMutex);
    std::string text;
    fs::path path;
    {
        std::lock_guard lock(s.mutex);
        LoadLocked(s);
        if (!s.dirty) return;
        nlohmann::ordered_json doc = nlohmann::ordered_json::object();
        for (const auto& [key, value] : s.values) {
            nlohmann::ordered_json entry = nlohmann::ordered_json::object();
            std::visit([&](const auto& v) { entry[kTypeNames[value.index()]] = ToJson(v); }, value);
            doc[key] = std::move(entry);
        }
        text = doc.dump(1, '\t', false, nlohmann::ordered_json::error_handler_t::replace);
        path = s.path;
        // Cleared before the write, outside the lock: a change made meanwhile
        // marks it again and is written by the next Save.
        s.dirty = false;
    }
    try {
        File::WriteAtomic(path, text);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("PlayerPrefs: save failed: ") + e.what());
        std::lock_guard lock(s.mutex);
        if (s.path == path) s.dirty = true;
    }
}

void PlayerPrefs::Reload() {
    auto& s = S();
    std::lock_guard saving(s.saveMutex);
    std::lock_guard lock(s.mutex);
    s.loaded = false;
    s.dirty = false;
    s.values.clear();
}

}  // namespace engine
