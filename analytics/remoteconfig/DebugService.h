/*
 * Declares a config service that answers from memory: its dictionary is filled while initialising,
 * and that same step completes the fetch task its callers wait on.
 */
#pragma once
#include <map>
#include <string>

#include "analytics/remoteconfig/IRemoteConfig.h"
#include "core/runtime/PackageService.h"

namespace Corvelle::RemoteConfig {

// A forward declaration is enough for the pointers used here; the .cpp includes the full type.
class RemoteConfigModule;

// The local source: serves the shipped defaults of the settings' ConfigList.
// Enabled by the settings' Debug switch.
class DebugService final : public Plinthar::GameServices::PackageService<RemoteConfigModule>,
                           public IRemoteConfigService {
public:
    explicit DebugService(RemoteConfigModule* module) : PackageService(module) {}

    bool Enable() const override;
    engine::EventHandle AddOnConfigChangedEvent(ConfigChangedHandler handler) override {
        return OnConfigChangedEvent.Add(std::move(handler));
    }
    void RemoveOnConfigChangedEvent(engine::EventHandle handle) override { OnConfigChangedEvent.Remove(handle); }
    // The source argument is ignored. Callers share one task, which stays pending until
    // OnInitializing completes it with Success.
    engine::Task<FetchResult> OnGetFetchResultAsync(RemoteSource) override { return FetchTaskCompletionSource.GetTask(); }
    Model::ConfigValue OnGetConfigValue(const std::string& key) override;

    std::size_t ChangedHandlerCount() const { return OnConfigChangedEvent.Count(); }

protected:
    void OnInitializing(RemoteConfigModule* module) override;

private:
    engine::TaskCompletionSource<FetchResult> FetchTaskCompletionSource;
    // Emptied and filled again by OnInitializing; before that, lookups find nothing and answer
    // with source None.
    std::map<std::string, Model::ConfigValue> ConfigDict;
    engine::Event<> OnConfigChangedEvent;  // never raised: the defaults do not change
};

}  // namespace Corvelle::RemoteConfig
