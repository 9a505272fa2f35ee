#pragma once
#include <functional>
#include <optional>
#include <string>

#include "analytics/remoteconfig/ConfigValue.h"
#include "engine/core/Event.h"
#include "engine/tasks/Task.h"

namespace Tarnwick::Core {

// The mediation's view of the app's remote configuration (the Firebase
// source). Selected keys are kept in the stored preferences, so a value
// fetched in one run is used from the start of the next, and frozen for the
// run. Main thread, except GetValue.
class URemoteConfig {
public:
    static constexpr const char* KeySampleRate = "lib_zt_sample_rate";
    static constexpr const char* KeyMaxDynamicBidsRate4Banner = "max_dynamic_bids_rate_banner";
    static constexpr const char* KeyMaxDynamicBidsRate4Interstitial = "max_dynamic_bids_rate_interstitial";
    static constexpr const char* KeyMaxDynamicBidsRate4Reward = "max_dynamic_bids_rate_reward";
    static constexpr const char* KeyTpxEnabled = "lib_zt_tpx_enabled";

    // Once: follows the remote configuration's changes, waits for its fetch,
    // then refreshes the cache, tells the handlers and starts the sampler.
    // Started, not awaited.
    static engine::Task<> Init();

    // The remote value; none without the remote configuration. An absent
    // value is one whose source is None.
    static std::optional<Corvelle::RemoteConfig::Model::ConfigValue> GetValue(const std::string& key);
    // After the fetch: none when it failed, else GetValue.
    static engine::Task<std::optional<Corvelle::RemoteConfig::Model::ConfigValue>> GetValueAsync(std::string key);
    // The sample-rate text when it came from the remote side, else none.
    static engine::Task<std::optional<std::string>> GetSampleRate();

    // The stored text of a cached key as first read in this run.
    static std::optional<std::string> FetchStaticValueForThisLifecycle(const std::string& key);
    // "lib_zt_tpx_enabled" of this run as a boolean (letter case ignored);
    // none when there is no text or it does not parse.
    static std::optional<bool> IsTpxEnable();

    // A handler added after Init has ended is also called at once.
    static engine::EventHandle AddConfigChangedEvent(std::function<void()> handler);
    static void RemoveConfigChangedEvent(engine::EventHandle handle);
    // Refreshes the cache, then tells the handlers.
    static void InvokeConfigChange();

    // Forgets the service, the frozen values, the handlers and the start (a
    // new run).
    static void Reset();
};

}  // namespace Tarnwick::Core
