#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "analytics/remoteconfig/IRemoteConfig.h"
#include "analytics/remoteconfig/RemoteConfigSetting.h"
#include "core/runtime/PackageModuleBenchmark.h"

namespace Corvelle::RemoteConfig {

class DebugService;
namespace Service {
class FirebaseService;
}

// The remote configuration package: the shipped defaults (Debug) and
// Firebase as value sources, read by key.
class RemoteConfigModule : public Plinthar::GameServices::PackageModuleBenchmark<RemoteConfigSetting>,
                           public IRemoteConfig,
                           public IRemoteConfigModule {
public:
    RemoteConfigModule() = default;
    ~RemoteConfigModule() override;

    std::string Id() const override { return "RemoteConfigModule"; }

    void Register(RemoteSource remoteSource, IRemoteConfigService* service) override;
    engine::EventHandle AddConfigChangedEvent(ConfigChangedHandler handler) override;
    void RemoveConfigChangedEvent(engine::EventHandle handle) override;
    engine::Task<FetchResult> GetFetchResultAsync(RemoteSource remoteSource = RemoteSource::Firebase) override;
    Model::ConfigValue GetValue(const std::string& key, RemoteSource remoteSource = RemoteSource::Firebase) override;

    // The sources made by Init; none before (tests and debug panels).
    DebugService* Debug() const { return debug_.get(); }
    Service::FirebaseService* Firebase() const { return firebase_.get(); }

protected:
    void Init() override;

private:
    // The registered source, or throws "[RemoteSource]<source> 没有启用".
    IRemoteConfigService* Registered(RemoteSource remoteSource);
    void LogNotInitialized();

    std::mutex dictMutex_;
    std::map<RemoteSource, IRemoteConfigService*> RemoteConfigServiceDict;
    std::vector<IRemoteConfigService*> _remoteServices;
    std::shared_ptr<DebugService> debug_;
    std::shared_ptr<Service::FirebaseService> firebase_;
    // Sources of an earlier start stay alive: the map may still name them.
    std::vector<std::shared_ptr<void>> retired_;
    // One subscription of a caller: a handle on each source.
    std::map<engine::EventHandle, std::vector<std::pair<IRemoteConfigService*, engine::EventHandle>>> subscriptions_;
    engine::EventHandle nextSubscription_ = 0;
};

}  // namespace Corvelle::RemoteConfig
