/*
 * Creates the shipped defaults and Firebase as value sources and routes reads, fetch results and
 * change subscriptions to them. Init builds both and then sets the status that opens lookups;
 * until then a read gives an empty value and a fetch result gives a failure. Lookups go through
 * the locked map that Register fills, while subscriptions fan out over the list that Init
 * rebuilds.
 */
#include "analytics/remoteconfig/RemoteConfigModule.h"

#include <algorithm>
#include <stdexcept>

#include "analytics/remoteconfig/DebugService.h"
#include "analytics/remoteconfig/FirebaseService.h"
#include "engine/core/Format.h"

namespace Corvelle::RemoteConfig {

using Plinthar::GameServices::LogLevel;
using Plinthar::GameServices::Status;

RemoteConfigModule::~RemoteConfigModule() {
    // Its background fetch may outlive the module.
    if (firebase_) firebase_->Detach();
}

// On a repeated start the old sources move to retired_ before the members are replaced, because
// the source map holds raw pointers that may still lead to them.
void RemoteConfigModule::Init() {
    _remoteServices.clear();
    if (debug_) retired_.push_back(debug_);
    if (firebase_) {
        firebase_->Detach();
        retired_.push_back(firebase_);
    }
    debug_ = std::make_shared<DebugService>(this);
    firebase_ = std::make_shared<Service::FirebaseService>(this);
    debug_->Init();
    firebase_->Init();
    _remoteServices.push_back(debug_.get());
    _remoteServices.push_back(firebase_.get());
    // Set last, since GetValue and GetFetchResultAsync do not touch the sources until they see
    // this status.
    SetStatus(Status::Initialized);
}

void RemoteConfigModule::Register(RemoteSource remoteSource, IRemoteConfigService* service) {
    Logger()->Log(engine::Format("Register {0}", ToString(remoteSource)), LogLevel::Info);
    std::lock_guard lock(dictMutex_);
    // The first registration of a source wins; a later one under the same source leaves the map
    // unchanged.
    RemoteConfigServiceDict.try_emplace(remoteSource, service);
}

engine::EventHandle RemoteConfigModule::AddConfigChangedEvent(ConfigChangedHandler handler) {
    if (!handler || _remoteServices.empty()) return 0;
    std::vector<std::pair<IRemoteConfigService*, engine::EventHandle>> handles;
    for (auto* service : _remoteServices) handles.emplace_back(service, service->AddOnConfigChangedEvent(handler));
    // Counting starts at 1, which keeps 0 free for "nothing subscribed". With two sources the
    // first call returns 1 and stores two pairs under it.
    auto id = ++nextSubscription_;
    subscriptions_[id] = std::move(handles);
    return id;
}

void RemoteConfigModule::RemoveConfigChangedEvent(engine::EventHandle handle) {
    auto it = subscriptions_.find(handle);
    if (it == subscriptions_.end()) return;
    for (auto& [service, h] : it->second) {
        // A source of an earlier start is no longer asked.
        if (std::find(_remoteServices.begin(), _remoteServices.end(), service) != _remoteServices.end()) {
            service->RemoveOnConfigChangedEvent(h);
        }
    }
    subscriptions_.erase(it);
}

void RemoteConfigModule::LogNotInitialized() { Logger()->Log("RemoteConfigModule 尚未初始化成功", LogLevel::Error); }

IRemoteConfigService* RemoteConfigModule::Registered(RemoteSource remoteSource) {
    {
        std::lock_guard lock(dictMutex_);
        auto it = RemoteConfigServiceDict.find(remoteSource);
        if (it != RemoteConfigServiceDict.end()) return it->second;
    }
    throw std::runtime_error(engine::Format("[{0}]{1} 没有启用", "RemoteSource", ToString(remoteSource)));
}

Model::ConfigValue RemoteConfigModule::GetValue(const std::string& key, RemoteSource remoteSource) {
    if (CurrentStatus() != Status::Initialized) {
        LogNotInitialized();
        return Model::ConfigValue(std::vector<std::uint8_t>{}, ValueSource::None);
    }
    // The setting overrides the caller: even an explicit request for Firebase is answered by the
    // Debug source.
    if (PackageSettings().ForceUseLocalValue) remoteSource = RemoteSource::Debug;
    return Registered(remoteSource)->OnGetConfigValue(key);
}

engine::Task<FetchResult> RemoteConfigModule::GetFetchResultAsync(RemoteSource remoteSource) {
    if (CurrentStatus() != Status::Initialized) {
        LogNotInitialized();
        return engine::Task<FetchResult>::FromResult(FetchResult::Failure);
    }
    if (PackageSettings().ForceUseLocalValue) remoteSource = RemoteSource::Debug;
    // For a source that is not registered the exception leaves this call directly, not through the
    // returned task, as this is no coroutine.
    return Registered(remoteSource)->OnGetFetchResultAsync(remoteSource);
}

}  // namespace Corvelle::RemoteConfig
