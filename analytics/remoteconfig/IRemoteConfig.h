#pragma once
#include <functional>
#include <string>

#include "analytics/remoteconfig/ConfigValue.h"
#include "analytics/remoteconfig/RemoteSource.h"
#include "core/runtime/PackageApi.h"
#include "engine/core/Event.h"
#include "engine/tasks/Task.h"

namespace Corvelle::RemoteConfig {

using ConfigChangedHandler = std::function<void()>;

// Remote configuration lookup by key.
class IRemoteConfig : public virtual Plinthar::GameServices::IAPI {
public:
    // Goes to every source there is; 0 (nothing kept) before the module started.
    virtual engine::EventHandle AddConfigChangedEvent(ConfigChangedHandler handler) = 0;
    virtual void RemoveConfigChangedEvent(engine::EventHandle handle) = 0;
    // Completes when the source's first fetch has ended.
    virtual engine::Task<FetchResult> GetFetchResultAsync(RemoteSource remoteSource = RemoteSource::Firebase) = 0;
    virtual Model::ConfigValue GetValue(const std::string& key, RemoteSource remoteSource = RemoteSource::Firebase) = 0;
};

// One value source.
class IRemoteConfigService {
public:
    virtual ~IRemoteConfigService() = default;
    virtual engine::EventHandle AddOnConfigChangedEvent(ConfigChangedHandler handler) = 0;
    virtual void RemoveOnConfigChangedEvent(engine::EventHandle handle) = 0;
    virtual engine::Task<FetchResult> OnGetFetchResultAsync(RemoteSource remoteSource) = 0;
    virtual Model::ConfigValue OnGetConfigValue(const std::string& key) = 0;
};

class IRemoteConfigModule {
public:
    virtual ~IRemoteConfigModule() = default;
    virtual void Register(RemoteSource remoteSource, IRemoteConfigService* service) = 0;
};

}  // namespace Corvelle::RemoteConfig
