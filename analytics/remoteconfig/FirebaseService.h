#pragma once
#include <atomic>
#include <memory>
#include <string>

#include "analytics/remoteconfig/IRemoteConfig.h"
#include "core/runtime/PackageService.h"
#include "engine/core/TimeSpan.h"
#include "platform/sdk/RemoteConfigSdk.h"

namespace Corvelle::RemoteConfig {
class RemoteConfigModule;
}

namespace Corvelle::RemoteConfig::Service {

// The source over the Firebase Remote Config client: installs the defaults,
// fetches once at start, activates and announces later real-time updates.
// Enabled by the settings' FirebaseEnable. Its background work holds the
// service alive and stops once the module has gone (Detach).
class FirebaseService final : public Plinthar::GameServices::PackageService<RemoteConfigModule>,
                              public IRemoteConfigService,
                              public std::enable_shared_from_this<FirebaseService> {
public:
    explicit FirebaseService(RemoteConfigModule* module) : PackageService(module) {}

    bool Enable() const override;
    engine::EventHandle AddOnConfigChangedEvent(ConfigChangedHandler handler) override {
        return OnConfigChangedEvent.Add(std::move(handler));
    }
    void RemoveOnConfigChangedEvent(engine::EventHandle handle) override { OnConfigChangedEvent.Remove(handle); }
    engine::Task<FetchResult> OnGetFetchResultAsync(RemoteSource) override { return FetchTaskCompletionSource.GetTask(); }
    Model::ConfigValue OnGetConfigValue(const std::string& key) override;

    // The module is going: no more work, logging or events.
    void Detach() { detached_ = true; }

    engine::Task<> DefaultValueTask;

protected:
    void OnInitializing(RemoteConfigModule* module) override;

private:
    static engine::Task<> InitializeAsync(std::shared_ptr<FirebaseService> self);
    static engine::Task<> FetchDataAsync(std::shared_ptr<FirebaseService> self, engine::TimeSpan cacheExpiration);
    static engine::Task<> FetchComplete(std::shared_ptr<FirebaseService> self, engine::Task<> fetchTask);
    static engine::Task<> ActivateAndAnnounce(std::shared_ptr<FirebaseService> self);
    engine::Task<> SetDefaultValueTask();
    void OnConfigUpdate(const platform::sdk::ConfigUpdateEventArgs& args);
    bool LogsDebug();

    engine::TaskCompletionSource<FetchResult> FetchTaskCompletionSource;
    engine::Event<> OnConfigChangedEvent;
    engine::EventHandle updateListener_ = 0;
    std::atomic<bool> detached_{false};
};

}  // namespace Corvelle::RemoteConfig::Service
