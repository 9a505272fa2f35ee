/*
 * Plays both the package and the remote-configuration interface out of three public members a test
 * writes to directly: reads look up `values`, the fetch hands out the task of `fetch`, and change
 * handlers are kept in `changed`. Nothing moves by itself: the test fills `values`, ends the fetch
 * through End and raises `changed`, in whatever order it wants to try.
 */
#pragma once
#include <map>
#include <memory>
#include <string>

#include "analytics/remoteconfig/IRemoteConfig.h"
#include "core/runtime/AbstractPackage.h"
#include "engine/core/Event.h"
#include "engine/tasks/Task.h"

namespace qmtest {

// Remote configuration whose values the test sets, whose first fetch ends
// when the test says, and whose change event the test raises.
class RemoteConfigStandIn : public Plinthar::GameServices::AbstractPackage,
                            public Corvelle::RemoteConfig::IRemoteConfig {
public:
    std::string Id() const override { return "RemoteConfigModule"; }
    std::shared_ptr<Plinthar::GameServices::ILogger> Logger() override { return nullptr; }
    engine::EventHandle AddConfigChangedEvent(Corvelle::RemoteConfig::ConfigChangedHandler handler) override {
        return changed.Add(std::move(handler));
    }
    void RemoveConfigChangedEvent(engine::EventHandle handle) override { changed.Remove(handle); }
    engine::Task<Corvelle::RemoteConfig::FetchResult> GetFetchResultAsync(
        Corvelle::RemoteConfig::RemoteSource) override {
        return fetch.GetTask();
    }
    Corvelle::RemoteConfig::Model::ConfigValue GetValue(const std::string& key,
                                                        Corvelle::RemoteConfig::RemoteSource) override {
        auto it = values.find(key);
        // A key the test has not set gives an empty string with source None, so a caller can tell
        // it from a key set to an empty string, which comes back with source Remote.
        if (it == values.end()) return {std::string(), Corvelle::RemoteConfig::ValueSource::None};
        return {it->second, Corvelle::RemoteConfig::ValueSource::Remote};
    }
    // The fetch of a new start, not ended yet.
    void Refetch() { fetch = {}; }
    void End(Corvelle::RemoteConfig::FetchResult result) { fetch.TrySetResult(result); }

    engine::TaskCompletionSource<Corvelle::RemoteConfig::FetchResult> fetch;
    std::map<std::string, std::string> values;
    engine::Event<> changed;

protected:
    void Init() override { SetStatus(Plinthar::GameServices::Status::Initialized); }
};

}  // namespace qmtest
