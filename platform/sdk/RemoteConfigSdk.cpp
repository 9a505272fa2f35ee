/*
 * Plays a remote-config client whose server is a local JSON file. Values move in stages: a fetch
 * puts the file's entries in fetched, activation copies them to active, and lookups try active,
 * then the defaults, then an empty value. Tests can script how a fetch ends and raise config
 * updates by hand. The shared state sits behind one non-recursive mutex, so helpers that lock it,
 * such as Record and ValueOf, must be called without it held. The mutex is also released before
 * each wait for a frame.
 */
#include "platform/sdk/RemoteConfigSdk.h"

#include <filesystem>
#include <mutex>
#include <stdexcept>

#include "engine/core/AppInfo.h"
#include "engine/core/Number.h"
#include "engine/tasks/Waits.h"
#include "platform/sdk/RemoteConfigFile.h"

namespace platform::sdk {
namespace {

// The fetched values are invisible to lookups until activated; fetchedPending says that they
// haven't been yet. The generation goes up with each Reset, which lets a fetch notice that it
// began before one.
struct State {
    std::mutex mutex;
    int generation = 0;
    std::vector<RemoteConfigCall> calls;
    std::map<std::string, std::string> defaults;
    std::map<std::string, std::string> fetched;
    std::map<std::string, std::string> active;
    bool fetchedPending = false;
    ConfigSettings settings;
    ConfigInfo info;
    bool everFetched = false;
    std::optional<FetchScript> script;
    bool defaultsFault = false;
    bool infoMissing = false;
    bool infoFault = false;
    engine::Event<const ConfigUpdateEventArgs&> listeners;
};

State& S() {
    static State state;
    return state;
}

void Record(RemoteConfigCall::Kind kind, std::string detail = {}) {
    std::lock_guard lock(S().mutex);
    // Keeps the log at 4096 entries at most: the next call drops the oldest one first.
    if (S().calls.size() >= 4096) S().calls.erase(S().calls.begin());
    S().calls.push_back({kind, std::move(detail)});
}

std::string Text(const DefaultValue& v) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    if (auto* l = std::get_if<std::int64_t>(&v)) return std::to_string(*l);
    if (auto* d = std::get_if<double>(&v)) return engine::ToString(*d);
    return engine::ToString(std::get<bool>(v));
}

std::optional<std::map<std::string, std::string>> ReadServer() {
    return RemoteConfigFile::Read(RemoteConfigSdk::ConfigPath());
}

// Records how a fetch ended. FetchTime and the fetched values change only on success, so a failure
// keeps the earlier ones. A success without values stores an empty set, and activating that
// removes every active value.
void EndFetch(int generation, LastFetchStatus status, FetchFailureReason reason, engine::DateTime throttleEnd,
              std::optional<std::map<std::string, std::string>> values) {
    std::lock_guard lock(S().mutex);
    // A fetch begun at generation 0 that ends after a Reset finds 1 here and leaves the new state
    // alone.
    if (generation != S().generation) return;
    S().everFetched = true;
    S().info.LastFetchStatus = status;
    S().info.LastFetchFailureReason = reason;
    S().info.ThrottledEndTime = throttleEnd;
    if (status == LastFetchStatus::Success) {
        S().info.FetchTime = engine::DateTime::UtcNow();
        S().fetched = values ? std::move(*values) : std::map<std::string, std::string>{};
        S().fetchedPending = true;
    }
}

RemoteConfigValue ValueOf(const std::string& key) {
    std::lock_guard lock(S().mutex);
    auto bytes = [](const std::string& s) { return std::vector<std::uint8_t>(s.begin(), s.end()); };
    // An active entry wins even when its text is empty; the default is used only when the key
    // isn't active at all.
    if (auto it = S().active.find(key); it != S().active.end()) return {bytes(it->second), RemoteValueSource::RemoteValue};
    if (auto it = S().defaults.find(key); it != S().defaults.end()) return {bytes(it->second), RemoteValueSource::DefaultValue};
    return {{}, RemoteValueSource::StaticValue};
}

}  // namespace

const char* ToString(RemoteConfigError error) {
    switch (error) {
        case RemoteConfigError::None: return "None";
        case RemoteConfigError::Unknown: return "Unknown";
        case RemoteConfigError::ConfigUpdateStreamError: return "ConfigUpdateStreamError";
        case RemoteConfigError::ConfigUpdateMessageInvalid: return "ConfigUpdateMessageInvalid";
        case RemoteConfigError::ConfigUpdateNotFetched: return "ConfigUpdateNotFetched";
        case RemoteConfigError::ConfigUpdateUnavailable: return "ConfigUpdateUnavailable";
    }
    // Reached only by a number cast to the enum that matches none of its names.
    return "Unknown";
}

// Converts everything before the wait, so the caller's map isn't read after it. The new defaults
// replace the whole earlier set, and a scripted fault leaves that set in place. The logged detail
// follows key order, such as "a=1;b=2;".
engine::Task<> RemoteConfigSdk::SetDefaultsAsync(const std::map<std::string, DefaultValue>& defaults) {
    std::string detail;
    std::map<std::string, std::string> texts;
    for (const auto& [key, value] : defaults) {
        texts[key] = Text(value);
        detail += key + "=" + texts[key] + ";";
    }
    Record(RemoteConfigCall::Kind::SetDefaults, detail);
    bool fault;
    {
        std::lock_guard lock(S().mutex);
        fault = S().defaultsFault;
    }
    co_await engine::NextFrame();
    if (fault) throw std::runtime_error("SetDefaultsAsync failed.");
    std::lock_guard lock(S().mutex);
    S().defaults = std::move(texts);
}

engine::Task<> RemoteConfigSdk::SetConfigSettingsAsync(ConfigSettings settings) {
    Record(RemoteConfigCall::Kind::SetConfigSettings, std::to_string(settings.FetchTimeoutInMilliseconds) + "," +
                                                          std::to_string(settings.MinimumFetchIntervalInMilliseconds));
    {
        std::lock_guard lock(S().mutex);
        S().settings = settings;
    }
    co_await engine::NextFrame();
}

// A script decides the ending first, then the cache, then the file. Failures are recorded before
// the throw, so a caller that catches the exception already sees them in Info.
engine::Task<> RemoteConfigSdk::FetchAsync(engine::TimeSpan cacheExpiration) {
    Record(RemoteConfigCall::Kind::Fetch, std::to_string(static_cast<std::int64_t>(cacheExpiration.TotalMilliseconds())));
    std::optional<FetchScript> script;
    int generation;
    double timeoutSeconds;
    bool cached;
    {
        std::lock_guard lock(S().mutex);
        // The script is copied at the start, so changing it during the wait affects only later
        // fetches.
        script = S().script;
        generation = S().generation;
        timeoutSeconds = static_cast<double>(S().settings.FetchTimeoutInMilliseconds) / 1000.0;
        // A fetch younger than the cache expiration is answered from the cache.
        cached = S().everFetched && S().info.LastFetchStatus == LastFetchStatus::Success &&
                 engine::DateTime::UtcNow() - S().info.FetchTime < cacheExpiration;
    }
    S().mutex.lock();
    // Info reports Pending until this fetch ends.
    S().info.LastFetchStatus = LastFetchStatus::Pending;
    S().mutex.unlock();
    if (script && script->NeverEnds) {
        // Waits out the configured timeout, so 5000 milliseconds fail after 5 seconds.
        co_await engine::WaitForSeconds(timeoutSeconds, true);
        EndFetch(generation, LastFetchStatus::Failure, FetchFailureReason::Error, {}, std::nullopt);
        throw std::runtime_error("The fetch timed out.");
    }
    // At least one frame passes even when the script asks for 0 or fewer.
    co_await engine::DelayFrame(script ? std::max(1, script->DelayFrames) : 1);
    if (script) {
        if (script->Faults) {
            EndFetch(generation, LastFetchStatus::Failure, FetchFailureReason::Error, {}, std::nullopt);
            throw std::runtime_error("The fetch failed.");
        }
        // The file's values are passed whatever the scripted status, but EndFetch keeps them only
        // on success. With no file, a scripted success stores an empty set.
        EndFetch(generation, script->Status, script->Reason, script->ThrottledEndTime, ReadServer());
        co_return;
    }
    if (cached) {
        std::lock_guard lock(S().mutex);
        // Turns Pending back to Success without touching FetchTime or fetchedPending: the cache
        // keeps its age, and values already activated don't count as new. After a Reset the fresh
        // info is left alone.
        if (generation == S().generation) S().info.LastFetchStatus = LastFetchStatus::Success;
        co_return;
    }
    // Read after the wait, so a file changed during it is seen as it stands now.
    auto values = ReadServer();
    if (!values) {
        EndFetch(generation, LastFetchStatus::Failure, FetchFailureReason::Error, {}, std::nullopt);
        throw std::runtime_error("The fetch failed: no connection.");
    }
    EndFetch(generation, LastFetchStatus::Success, FetchFailureReason::Invalid, {}, std::move(values));
}

// Replaces the active set as a whole, so a key the new values lack falls back to its default. A
// second call without new values in between gives false.
engine::Task<bool> RemoteConfigSdk::ActivateAsync() {
    Record(RemoteConfigCall::Kind::Activate);
    co_await engine::NextFrame();
    std::lock_guard lock(S().mutex);
    if (!S().fetchedPending) co_return false;
    S().active = S().fetched;
    S().fetchedPending = false;
    co_return true;
}

std::optional<ConfigInfo> RemoteConfigSdk::Info() {
    Record(RemoteConfigCall::Kind::Info);
    std::lock_guard lock(S().mutex);
    // A scripted fault wins over a scripted missing info; the call is logged in either case.
    if (S().infoFault) throw std::runtime_error("ConfigInfo unavailable.");
    if (S().infoMissing) return std::nullopt;
    return S().info;
}

RemoteConfigValue RemoteConfigSdk::GetValue(const std::string& key) {
    Record(RemoteConfigCall::Kind::GetValue, key);
    return ValueOf(key);
}

std::map<std::string, RemoteConfigValue> RemoteConfigSdk::AllValues() {
    Record(RemoteConfigCall::Kind::AllValues);
    // Keys are gathered under the lock and looked up after it is released, since ValueOf takes it
    // again. A key in both maps is looked up twice with one entry as the result.
    std::vector<std::string> keys;
    {
        std::lock_guard lock(S().mutex);
        for (auto& [k, v] : S().defaults) keys.push_back(k);
        for (auto& [k, v] : S().active) keys.push_back(k);
    }
    std::map<std::string, RemoteConfigValue> all;
    for (auto& k : keys) all[k] = ValueOf(k);
    return all;
}

engine::EventHandle RemoteConfigSdk::AddOnConfigUpdateListener(UpdateHandler handler) {
    Record(RemoteConfigCall::Kind::AddListener);
    std::lock_guard lock(S().mutex);
    return S().listeners.Add(std::move(handler));
}

void RemoteConfigSdk::RemoveOnConfigUpdateListener(engine::EventHandle handle) {
    Record(RemoteConfigCall::Kind::RemoveListener);
    std::lock_guard lock(S().mutex);
    S().listeners.Remove(handle);
}

// With no script, fetches go by the cache and the file again.
void RemoteConfigSdk::SetFetchScript(std::optional<FetchScript> script) {
    std::lock_guard lock(S().mutex);
    S().script = std::move(script);
}

void RemoteConfigSdk::SetDefaultsFault(bool faults) {
    std::lock_guard lock(S().mutex);
    S().defaultsFault = faults;
}

void RemoteConfigSdk::SetInfoMissing(bool missing) {
    std::lock_guard lock(S().mutex);
    S().infoMissing = missing;
}

void RemoteConfigSdk::SetInfoFault(bool faults) {
    std::lock_guard lock(S().mutex);
    S().infoFault = faults;
}

// Without an error the file's values are stored as fetched before the listeners run, so a handler
// can activate them straight away. If the file can't be read, the earlier fetched values stay and
// the listeners are still told. Info isn't changed, so this doesn't count as a fetch for the
// cache.
void RemoteConfigSdk::RaiseConfigUpdate(RemoteConfigError error, std::vector<std::string> keys) {
    if (error == RemoteConfigError::None) {
        auto values = ReadServer();
        std::lock_guard lock(S().mutex);
        if (values) {
            S().fetched = std::move(*values);
            S().fetchedPending = true;
        }
    }
    engine::Event<const ConfigUpdateEventArgs&> listeners;
    {
        std::lock_guard lock(S().mutex);
        listeners = S().listeners;  // raised outside the lock: handlers call back in
    }
    listeners.Invoke(ConfigUpdateEventArgs{error, std::move(keys)});
}

std::size_t RemoteConfigSdk::ListenerCount() {
    std::lock_guard lock(S().mutex);
    return S().listeners.Count();
}

// Hands out a copy, which later calls don't change.
std::vector<RemoteConfigCall> RemoteConfigSdk::Calls() {
    std::lock_guard lock(S().mutex);
    return S().calls;
}

std::string RemoteConfigSdk::ConfigPath() {
    return (std::filesystem::path(engine::AppInfo::PersistentDataPath()) / "remote_config.json").string();
}

void RemoteConfigSdk::Reset() {
    std::lock_guard lock(S().mutex);
    auto& s = S();
    // Raised and not set back to zero, so that fetches still waiting don't match the new state.
    ++s.generation;
    s.calls.clear();
    s.defaults.clear();
    s.fetched.clear();
    s.active.clear();
    s.fetchedPending = false;
    s.settings = {};
    s.info = {};
    s.everFetched = false;
    s.script.reset();
    s.defaultsFault = false;
    s.infoMissing = false;
    s.infoFault = false;
    s.listeners.Clear();
}

}  // namespace platform::sdk
