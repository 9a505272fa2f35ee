#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/events/CoreEventCondition.h"
#include "analytics/events/CoreEventRecord.h"
#include "analytics/events/ExtensionSettings.h"
#include "core/analysis/IAnalysis.h"
#include "core/corvelle/JsonStorage.h"
#include "core/runtime/PackageExtension.h"
#include "engine/tasks/Task.h"

namespace Corvelle::Analysis {

class MinuteTicker;

// The core events' settings: always started, never in debug mode.
class CoreEventSetting : public AlwaysOnExtensionSettings<CoreEventSetting> {
public:

    std::string RemoteConfigKey = "core_event_config";
    std::string CoreEventRecordStoragePath = "CoreEventRecord";
    std::string CoreEventConditionsStoragePath = "CoreEventConditions";

    std::string ToString() const override;
};

// Derives core events from remote rules over the events the analysis module
// sends: a rule fires once each member of its group has been sent its
// threshold number of times. An extension with no host package, so the
// registry starts it like a module.
class CoreEventExtension : public Plinthar::GameServices::PackageExtension {
public:
    CoreEventExtension();
    ~CoreEventExtension() override;
    std::string Id() const override { return "CoreEventExtension"; }
    std::optional<std::string> PackageId() const override { return std::nullopt; }
    std::shared_ptr<Plinthar::GameServices::ILogger> Logger() override { return logger_; }
    const CoreEventSetting& Setting() const { return *settings_; }

    // Rules whose group names their own core event, or that reach it through
    // other rules' core events, are left out: counting them would recurse
    // without end, since a core event sent is itself counted.
    static std::vector<CoreEventCondition> AdmitRules(std::vector<CoreEventCondition> parsed);

    void RecordEventToQueue(const EventInfo& eventInfo);
    void RecordEvent(const EventInfo& eventInfo);
    void OnCheckEventReportTimeEvent(MinuteTicker* sender);

    // Both made when Init runs.
    Core::JsonStorage<CoreEventRecord>* CoreEventRecordStorage() { return recordStorage_.get(); }
    Core::JsonStorage<CoreEventConditions>* CoreEventConditionsStorage() { return conditionsStorage_.get(); }

protected:
    void Init() override;

private:
    engine::Task<> Start();
    void TakeRemoteRules(const std::string& value);

    std::shared_ptr<CoreEventSetting> settings_;
    std::shared_ptr<Plinthar::GameServices::ILogger> logger_;
    std::unique_ptr<Core::JsonStorage<CoreEventRecord>> recordStorage_;
    std::unique_ptr<Core::JsonStorage<CoreEventConditions>> conditionsStorage_;
    std::vector<EventInfo> _eventInfos;
    IAnalysis* analysis_ = nullptr;
    engine::EventHandle sendHandle_ = 0;
    engine::EventHandle minuteHandle_ = 0;
    // Handlers hold it weakly: the analysis module and the ticker may
    // outlive the extension.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Corvelle::Analysis
