#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "analytics/AnalysisSetting.h"
#include "analytics/services/IAnalysisService.h"
#include "core/analysis/IAnalysis.h"
#include "core/runtime/PackageModuleBenchmark.h"

namespace Corvelle::Analysis {

// The analysis package: fans every event and user property out to its
// services (Firebase, Facebook). Sends made before it has started wait and
// go on once it has started, or failed to start.
class AnalysisModule : public Plinthar::GameServices::PackageModuleBenchmark<AnalysisSetting>, public IAnalysis {
public:
    AnalysisModule();
    std::string Id() const override { return "AnalysisModule"; }

    void SendEvent(const std::string& eventName, bool isSensitivity,
                   const std::vector<EventParameter>& parameters) override;
    void SetUserProperty(const std::string& key, const std::string& value) override;
    std::shared_ptr<ICondition> CreateCondition(ConditionFilter filter) override;
    engine::Event<const EventInfo&>& OnSendEvent() override { return onSendEvent_; }
    engine::Event<const PropertyInfo&>& OnSetUserProperty() { return onSetUserProperty_; }
    std::optional<UserProfile> GetUserProfile() const override;

    // True when the event has a periodic-report entry whose window is over.
    bool IsFilter(const std::string& eventName) const;
    // Delivery through `filter` (none: every platform); returns at once.
    void SendEvent(const ConditionFilter& filter, std::shared_ptr<const EventInfo> eventInfo);
    void SetUserProperty(const ConditionFilter& filter, const std::string& key, const std::string& value);

    const std::vector<std::shared_ptr<IAnalysisService>>& Services() const { return _services; }

    // How many OnSendEvent handlers a delivery may sit inside.
    static constexpr int MaxSendDepth = 16;

protected:
    void Init() override;
    virtual void SetupPeriodEvents(const std::vector<ConfigKeyValue>& list);
    virtual void StartServices();

private:
    engine::Task<> Deliver(ConditionFilter filter, std::shared_ptr<const EventInfo> eventInfo);
    engine::Task<> DeliverProperty(ConditionFilter filter, std::string key, std::string value);

    std::vector<std::shared_ptr<IAnalysisService>> _services;
    std::map<std::string, ConfigKeyValue> _filterEntries;
    engine::Event<const EventInfo&> onSendEvent_;
    // OnSendEvent handlers running now, one inside another.
    int sendDepth_ = 0;
    engine::Event<const PropertyInfo&> onSetUserProperty_;
};

}  // namespace Corvelle::Analysis
