/*
 * Copies selected remote values into the stored preferences and serves them back frozen for the
 * length of a run. Init subscribes to the service, waits for its fetch and then goes through
 * InvokeConfigChange, the same path that later changes take after a hop to the main thread.
 * GetValue and GetValueAsync ask the service itself, whereas IsTpxEnable sees only the stored
 * text. Everything remembered sits in one State, which Reset replaces under a higher generation so
 * that callbacks begun earlier find themselves out of date.
 */
#include "mediation/engine/remoteconfig/URemoteConfig.h"

#include <map>

#include "analytics/remoteconfig/IRemoteConfig.h"
#include "core/runtime/GameContext.h"
#include "core/threading/MainThreadContext.h"
#include "engine/core/Format.h"
#include "engine/core/Utf8.h"
#include "mediation/engine/log/L.h"
#include "mediation/engine/prefs/PrefsManager.h"
#include "mediation/engine/sampling/SamplerHelper.h"

namespace Tarnwick::Core {
namespace {

using Corvelle::RemoteConfig::FetchResult;
using Corvelle::RemoteConfig::IRemoteConfig;
using Corvelle::RemoteConfig::RemoteSource;
using Corvelle::RemoteConfig::ValueSource;
using Corvelle::RemoteConfig::Model::ConfigValue;

// The keys whose values a fetch keeps for the next run.
constexpr const char* KeyNeedCache[] = {URemoteConfig::KeyTpxEnabled};

struct State {
    // Kept apart from the pointer so that a failed lookup is remembered too: a null service is not
    // looked up again until Reset.
    bool resolved = false;
    IRemoteConfig* remote = nullptr;
    bool initStarted = false;
    bool isInitialized = false;
    // An entry holding nullopt records that the key had no stored text, which is as frozen as a
    // text would be.
    std::map<std::string, std::optional<std::string>> staticValueForThisLifecycle;
    engine::Event<> configChangedInternalEvent;
    unsigned generation = 0;  // a handler of an earlier run ignores changes
};

State& S() {
    static State state;
    return state;
}

IRemoteConfig* Remote() {
    auto& s = S();
    if (!s.resolved) {
        s.resolved = true;
        s.remote = Plinthar::GameServices::GameContext::Resolve<IRemoteConfig>();
    }
    return s.remote;
}

void UpdateRemoteConfigCache() {
    Plinthar::GameServices::MainThreadContext::CheckMainThread();
    for (const char* key : KeyNeedCache) {
        auto value = URemoteConfig::GetValue(key);
        // Without the service nothing is known about the key, so what an earlier run stored stays.
        if (!value) continue;
        // Every source but None is stored, not just Remote; None deletes the entry, so the next
        // run finds no text.
        if (value->Source() != ValueSource::None) {
            L::D(engine::Format("RemoteConfig Key={0}, update cache to [{1}]", key, value->StringValue()));
            PrefsManager::Prefs().SetString(key, value->StringValue());
        } else {
            L::D(std::string("RemoteConfig Key=") + key + " not exist or null, remove from cache");
            PrefsManager::Prefs().Remove(key);
        }
    }
}

}  // namespace

engine::Task<> URemoteConfig::Init() {
    Plinthar::GameServices::MainThreadContext::CheckMainThread();
    auto& s = S();
    if (s.initStarted) co_return;
    // Set before the wait below, so a second call made while the fetch is pending returns at once.
    s.initStarted = true;
    const unsigned generation = s.generation;
    if (auto* remote = Remote()) {
        remote->AddConfigChangedEvent([generation] {
            // The remote side may tell from another thread.
            Plinthar::GameServices::MainThreadContext::Post([generation] {
                // Compared when the posted step runs, not when it is posted, as Reset may come in
                // between.
                if (S().generation == generation) InvokeConfigChange();
            });
        });
        (void)co_await remote->GetFetchResultAsync(RemoteSource::Firebase);
        if (S().generation != generation) co_return;
    }
    // The fetch result is dropped above, so handlers are told after a failed fetch as well.
    InvokeConfigChange();
    S().isInitialized = true;
    SamplerHelper::Init();
}

std::optional<ConfigValue> URemoteConfig::GetValue(const std::string& key) {
    auto* remote = Remote();
    if (!remote) return std::nullopt;
    return remote->GetValue(key, RemoteSource::Firebase);
}

engine::Task<std::optional<ConfigValue>> URemoteConfig::GetValueAsync(std::string key) {
    Plinthar::GameServices::MainThreadContext::CheckMainThread();
    auto* remote = Remote();
    if (!remote) co_return std::nullopt;
    const auto result = co_await remote->GetFetchResultAsync(RemoteSource::Firebase);
    if (result == FetchResult::Failure) co_return std::nullopt;
    co_return GetValue(key);
}

engine::Task<std::optional<std::string>> URemoteConfig::GetSampleRate() {
    auto value = co_await GetValueAsync(KeySampleRate);
    // A default or absent value counts as no sample rate.
    if (!value || value->Source() != ValueSource::Remote) co_return std::nullopt;
    co_return value->StringValue();
}

std::optional<std::string> URemoteConfig::FetchStaticValueForThisLifecycle(const std::string& key) {
    Plinthar::GameServices::MainThreadContext::CheckMainThread();
    auto& frozen = S().staticValueForThisLifecycle;
    if (auto it = frozen.find(key); it != frozen.end()) return it->second;
    std::optional<std::string> cached;
    auto& prefs = PrefsManager::Prefs();
    // HasKey tells a stored empty text from a missing entry, which GetString with its default
    // could not.
    if (prefs.HasKey(key)) cached = prefs.GetString(key, "");
    L::D("RemoteConfig Key=" + key + " value from cache: " + (cached ? *cached : std::string("null")));
    // Later cache updates in this run do not change the answer: a key first read as "false" stays
    // "false" here though a fetch stores "true".
    frozen.emplace(key, cached);
    return cached;
}

std::optional<bool> URemoteConfig::IsTpxEnable() {
    auto text = FetchStaticValueForThisLifecycle(KeyTpxEnabled);
    if (!text) return std::nullopt;
    const auto trimmed = engine::Utf8::Trim(*text);
    if (engine::Utf8::EqualsIgnoreCase(trimmed, "true")) return true;
    if (engine::Utf8::EqualsIgnoreCase(trimmed, "false")) return false;
    return std::nullopt;
}

engine::EventHandle URemoteConfig::AddConfigChangedEvent(std::function<void()> handler) {
    Plinthar::GameServices::MainThreadContext::CheckMainThread();
    auto& s = S();
    // Copied first, because the original is moved into the event.
    auto call = handler;
    auto handle = s.configChangedInternalEvent.Add(std::move(handler));
    if (s.isInitialized && call) call();
    return handle;
}

void URemoteConfig::RemoveConfigChangedEvent(engine::EventHandle handle) {
    Plinthar::GameServices::MainThreadContext::CheckMainThread();
    S().configChangedInternalEvent.Remove(handle);
}

void URemoteConfig::InvokeConfigChange() {
    // The cache goes first, so handlers that read the preferences find the new values.
    UpdateRemoteConfigCache();
    S().configChangedInternalEvent.Invoke();
}

void URemoteConfig::Reset() {
    auto& s = S();
    // The service may be gone with its run; the generation silences its handler.
    const unsigned generation = s.generation + 1;
    s.configChangedInternalEvent.Clear();
    s = State{};
    s.generation = generation;
}

}  // namespace Tarnwick::Core
