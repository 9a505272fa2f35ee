#pragma once
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "analytics/events/DynamicTagController.h"
#include "analytics/events/UserStrategy.h"
#include "archive/ObjectArchiveKinds.h"
#include "engine/core/Event.h"

namespace Corvelle::RemoteConfig {
class IRemoteConfig;
}

namespace Corvelle::Analysis {

class IAnalysis;

class IStrategyController {
public:
    virtual ~IStrategyController() = default;
    virtual const std::string& RemoteKey() const = 0;
    virtual std::vector<std::string> RegisteredEvents() const = 0;
    virtual void OnSendEvent(const std::string& eventName, EventType eventType) = 0;
    virtual void Compile(RemoteConfig::IRemoteConfig* config) = 0;
    virtual void DecideStrategy() = 0;
    // (group, priority) at each change of group.
    virtual engine::Event<const std::string&, std::int32_t>& OnStrategyChangedEvent() = 0;
};

// One strategy group: its rules under one remote key, the player's group
// in it, and its dynamic tags. Each change of group is sent as an event
// named after the key.
class StrategyGroupController : public IStrategyController {
public:
    StrategyGroupController(std::string remoteKey, std::string strategyArchiveKey, std::string dynamicTagArchiveKey);

    const std::string& RemoteKey() const override { return remoteKey_; }
    std::vector<std::string> RegisteredEvents() const override;
    void OnSendEvent(const std::string& eventName, EventType eventType) override;
    void Compile(RemoteConfig::IRemoteConfig* config) override;
    void DecideStrategy() override;
    engine::Event<const std::string&, std::int32_t>& OnStrategyChangedEvent() override { return changed_; }
    void SaveToUser(const Strategy& strategy);

    const std::string StrategyArchiveKey;
    const std::string DynamicTagArchiveKey;
    std::optional<std::vector<Strategy>> Strategies;
    std::set<std::string> CaredEvents;
    std::set<std::string> DynamicEvents;
    std::shared_ptr<Plinthar::Archive::IJsonArchive<UserStrategy>> Archive;
    std::unique_ptr<DynamicTagController> TagController;
    IAnalysis* Analysis = nullptr;

private:
    std::string remoteKey_;
    engine::Event<const std::string&, std::int32_t> changed_;
};

}  // namespace Corvelle::Analysis
