/*
 * Keeps the preferences in one in-memory map that is read from disk on first use and written back
 * by a background thread. Getters and setters go through Locked, which takes the mutex and loads
 * the file if needed; a change then goes to MarkDirty, which starts or wakes the writer. Both the
 * writer and Save end in SaveNow, which takes a snapshot under the mutex and writes it after
 * letting go, so callers don't wait for the disk. Where both locks are needed, saveMutex comes
 * first.
 */
#include "engine/core/PlayerPrefs.h"

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>
#include <variant>

#include "engine/core/AppInfo.h"
#include "engine/core/Debug.h"
#include "engine/core/File.h"
#include "engine/core/Json.h"
#include "engine/core/JsonParse.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The file holds one object per key naming the value's type:
//     {"coins": {"int": 200}, "volume": {"float": 0.5}, "name": {"string": "Ann"}}
using Value = std::variant<int, float, std::string>;
// Indexed by Value's index(), so the order must match the variant's alternatives: a float has
// index 1 and is stored as "float".
constexpr const char* kTypeNames[] = {"int", "float", "string"};

using Clock = std::chrono::steady_clock;

void WriterLoop();

struct Store {
    std::mutex mutex;
    std::mutex saveMutex;  // taken before `mutex`; keeps writes in the order of their snapshots
    bool loaded = false;
    bool dirty = false;
    fs::path path;
    std::map<std::string, Value, std::less<>> values;

    // The writer: wakes on a change, lets the changes of the next `delay`
    // join it, then writes once.
    std::condition_variable wake;
    std::thread writer;
    bool stopping = false;
    Clock::time_point changedAt;
    Clock::duration delay = std::chrono::milliseconds(50);

    ~Store() {
        {
            // The flag is set under the mutex so the writer cannot miss it between testing its
            // condition and falling asleep. The lock must be gone before join, since the writer
            // needs it to wake up and leave.
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        if (writer.joinable()) writer.join();
    }
};

Store& S() {
    static Store s;
    return s;
}

// Marks a change; the writer takes it from here. Called under the lock.
void MarkDirty(Store& s) {
    // Only the first change of a batch sets the time, so a steady stream of changes cannot put the
    // write off: with a 50 ms delay, changes at 0 and 40 ms are both due at 50 ms.
    if (!s.dirty) s.changedAt = Clock::now();
    s.dirty = true;
    if (!s.writer.joinable()) s.writer = std::thread(WriterLoop);
    s.wake.notify_all();
}

// Takes an object with exactly one member, whose name picks the type: {"int": 200} gives the int
// 200, while two members or an unknown type name give nullopt. ReadFile catches a JsonError from
// the conversion, so a bad value costs only its own entry.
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

fs::path BackupOf(const fs::path& path) { return fs::path(path.string() + ".bak"); }

struct ReadResult {
    std::map<std::string, Value, std::less<>> values;
    std::vector<std::string> skipped;  // keys of entries that could not be read
};

// The entries of one file; throws when it is no preferences file at all.
ReadResult ReadFile(const std::string& text) {
    nlohmann::json doc = ParseJson(text);
    if (!doc.is_object()) throw std::runtime_error("not a JSON object");
    ReadResult out;
    for (const auto& [key, entry] : doc.items()) {
        std::optional<Value> value;
        try {
            value = ParseEntry(entry);
        } catch (const JsonError&) {
        }
        if (value) {
            out.values.insert_or_assign(key, std::move(*value));
        } else {
            out.skipped.push_back(key);
        }
    }
    return out;
}

// Needs s.mutex held. Once the path is known the store counts as loaded even if reading fails, so
// a damaged file is reported once and not at each access. The order is the main file, then the
// backup, then an empty map.
void LoadLocked(Store& s) {
    if (s.loaded) return;
    s.path = fs::path(AppInfo::PersistentDataPath()) / "prefs.json";  // may throw: then still unloaded
    s.loaded = true;
    s.dirty = false;
    s.values.clear();
    const fs::path backup = BackupOf(s.path);
    std::error_code ec;
    const bool exists = fs::exists(s.path, ec);
    std::string problem;
    if (exists) {
        try {
            std::string text = File::ReadAllText(s.path, kMaxJsonBytes);
            ReadResult read = ReadFile(text);
            s.values = std::move(read.values);
            for (const auto& key : read.skipped) {
                Debug::LogWarning("PlayerPrefs: skipped the unreadable entry '" + key + "' of '" + s.path.string() + "'");
            }
            // Only a file read whole becomes the backup.
            if (read.skipped.empty()) {
                try {
                    File::WriteAtomic(backup, text);
                } catch (const std::exception& e) {
                    Debug::LogWarning("PlayerPrefs: cannot back up '" + s.path.string() + "': " + e.what());
                }
            }
            return;
        } catch (const std::exception& e) {
            problem = e.what();
        }
    }
    const std::string what = "PlayerPrefs: " + (exists ? "cannot read '" + s.path.string() + "' (" + problem + ")"
                                                        : "'" + s.path.string() + "' is missing");
    // With neither file there, as on a first run, the map stays empty and nothing is logged.
    if (!fs::exists(backup, ec)) {
        if (exists) Debug::LogError(what + "; there is no backup, so it starts empty");
        return;
    }
    try {
        std::string text = File::ReadAllText(backup, kMaxJsonBytes);
        ReadResult read = ReadFile(text);
        s.values = std::move(read.values);
        File::WriteAtomic(s.path, text);
        Debug::LogWarning(what + "; loaded its backup " + backup.filename().string() + " instead");
    } catch (const std::exception& e) {
        Debug::LogError(what + "; its backup " + backup.filename().string() + " is unreadable too (" + e.what() +
                        "), so it starts empty");
    }
}

// Runs fn(store) under the lock, with the file read.
template <typename Fn>
auto Locked(Fn fn) {
    // The mutex is not recursive, so fn must not call Locked or a public method of PlayerPrefs.
    // The result is returned by value, so no reference into the map outlives the lock.
    auto& s = S();
    std::lock_guard lock(s.mutex);
    LoadLocked(s);
    return fn(s);
}

template <typename T>
void Set(std::string_view key, T value) {
    Locked([&](Store& s) {
        // The transparent comparator finds a string_view directly; a key string is built only for
        // a new entry.
        auto it = s.values.find(key);
        if (it == s.values.end()) {
            s.values.emplace(std::string(key), Value(std::move(value)));
        } else {
            it->second = Value(std::move(value));
        }
        MarkDirty(s);
    });
}

template <typename T>
T Get(std::string_view key, T defaultValue) {
    return Locked([&](Store& s) {
        auto it = s.values.find(key);
        // get_if gives null when another type is stored, so an int 3 read as a float yields the
        // default, with no conversion.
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
        // Deleting a key that is not there marks nothing and so causes no write.
        if (auto it = s.values.find(key); it != s.values.end()) {
            s.values.erase(it);
            MarkDirty(s);
        }
    });
}

void PlayerPrefs::DeleteAll() {
    Locked([](Store& s) {
        if (s.values.empty()) return;
        s.values.clear();
        MarkDirty(s);
    });
}

namespace {

// Writes what changed; false when the write failed (it stays pending).
bool SaveNow() {
    auto& s = S();
    // Held through the write as well, so an older snapshot cannot land on top of a newer one.
    std::lock_guard saving(s.saveMutex);
    std::string text;
    fs::path path;
    {
        std::lock_guard lock(s.mutex);
        LoadLocked(s);
        if (!s.dirty) return true;
        nlohmann::ordered_json doc = nlohmann::ordered_json::object();
        for (const auto& item : s.values) {
            const Value& value = item.second;  // named, not bound: clang 14 cannot capture a binding
            nlohmann::ordered_json entry = nlohmann::ordered_json::object();
            std::visit([&](const auto& v) { entry[kTypeNames[value.index()]] = ToJson(v); }, value);
            doc[item.first] = std::move(entry);
        }
        // With the replace handler, invalid UTF-8 in a key or value does not make dump throw, as
        // it would by default.
        text = doc.dump(1, '\t', false, nlohmann::ordered_json::error_handler_t::replace);
        path = s.path;
        // Cleared before the write, outside the lock: a change made meanwhile
        // marks it again and is written by the next Save.
        s.dirty = false;
    }
    try {
        File::WriteAtomic(path, text);
        return true;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("PlayerPrefs: save failed: ") + e.what());
        std::lock_guard lock(s.mutex);
        // If a change came in during the write, the store is already dirty and keeps that change's
        // time. Otherwise the failed snapshot is marked again, so that the writer or the next Save
        // retries it.
        if (s.path == path && !s.dirty) {
            s.dirty = true;
            s.changedAt = Clock::now();
        }
        return false;
    }
}

void WriterLoop() {
    auto& s = S();
    auto retry = std::chrono::milliseconds(500);  // after a failed write; doubles up to half a minute
    std::unique_lock lock(s.mutex);
    for (;;) {
        s.wake.wait(lock, [&] { return s.stopping || s.dirty; });
        // The deadline is worked out anew after each wake-up, because SetWriteDelay may have moved
        // it and Save or Reload may have cleared dirty, which also ends the wait.
        while (!s.stopping && s.dirty && Clock::now() < s.changedAt + s.delay) {
            s.wake.wait_until(lock, s.changedAt + s.delay);
        }
        if (s.stopping) return;
        if (!s.dirty) continue;
        // SaveNow takes saveMutex and then this mutex, so holding the lock here would deadlock.
        lock.unlock();
        const bool written = SaveNow();
        lock.lock();
        if (written) {
            retry = std::chrono::milliseconds(500);
        } else {
            // Only stopping cuts this pause short; new changes wait for the retry. Repeated
            // failures pause for 0.5, 1, 2, 4, 8 and 16 seconds, then 30 each time.
            s.wake.wait_for(lock, retry, [&] { return s.stopping; });
            retry = std::min(retry * 2, std::chrono::milliseconds(30000));
        }
    }
}

}  // namespace

void PlayerPrefs::Save() { SaveNow(); }

void PlayerPrefs::SetWriteDelay(std::chrono::milliseconds delay) {
    auto& s = S();
    {
        std::lock_guard lock(s.mutex);
        s.delay = delay;
    }
    // Wakes a writer that is still waiting for the old deadline, so a shorter delay takes effect
    // at once.
    s.wake.notify_all();
}

void PlayerPrefs::Reload() {
    auto& s = S();
    // Waits for a save in progress to end, so a failed one cannot mark the emptied store dirty
    // afterwards. The next access through Locked then loads the file again.
    std::lock_guard saving(s.saveMutex);
    std::lock_guard lock(s.mutex);
    s.loaded = false;
    s.dirty = false;
    s.values.clear();
}

}  // namespace engine
