#pragma once
#include <cstdint>
#include <list>
#include <memory>
#include <set>
#include <string>

#include "analytics/events/StrategyGroupController.h"
#include "analytics/events/UserStrategy.h"
#include "engine/core/Event.h"
#include "engine/tasks/Task.h"

namespace Corvelle::RemoteConfig {
class IRemoteConfig;
}

namespace Corvelle::Analysis {

class IAnalysis;
struct EventInfo;

// Puts the player into named groups by remote rules, one strategy group per
// key of "user_grouping_key" and "user_grouping_strategy". Decides at start,
// after each relevant event and once an hour. Main thread.
class UserStrategyHandler {
public:
    static constexpr const char* DefaultKey = "user_grouping_strategy";
    static constexpr double CheckIntervalSeconds = 3600;

    static void StartListeningEvents(IAnalysis* analysis);
    static void StartHandle(RemoteConfig::IRemoteConfig* config, std::int64_t firstOpenTime);
    static engine::Task<> StartHandleAsync(RemoteConfig::IRemoteConfig* config, std::int64_t firstOpenTime);
    static void OnSendEvent(const EventInfo& eventInfo);
    static void OnSendEvent(const std::string& eventName);
    static void StartCheck();
    static std::shared_ptr<IStrategyController> BuildController(const std::string& remoteKey);
    static void OnUpdate();
    static bool IsMatched(const Strategy& strategy, const UserStrategy& user, const IDynamicTagController& tags);
    // Whether a remote key may name a strategy group: it becomes archive
    // and event names, so it must be a valid event name.
    static bool IsUsableKey(const std::string& remoteKey);

    static engine::Event<const StrategyContext&>& OnStrategyChangedEvent();
    static const std::list<std::shared_ptr<IStrategyController>>& Controllers();
    static const std::set<std::string>& CaredEvents();
    static const std::set<std::string>& CaredReportedEvents();
    static std::int64_t FirstOpenTime();
    // Forgets everything and every subscription (tests).
    static void Reset();
};

}  // namespace Corvelle::Analysis
