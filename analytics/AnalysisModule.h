#pragma once
#include <string>

#include "analytics/AnalysisSetting.h"
#include "core/analysis/IAnalysis.h"
#include "core/runtime/PackageModuleBenchmark.h"

namespace Corvelle::Analysis {

// The analysis package. Every event sent through it, or through a condition
// it made, is handed to the analytics SDKs once the module has started.
class AnalysisModule : public Plinthar::GameServices::PackageModuleBenchmark<AnalysisSetting>, public IAnalysis {
public:
    std::string Id() const override { return "AnalysisModule"; }

    void SendEvent(const std::string& eventName, bool isSensitivity,
                   const std::vector<EventParameter>& parameters) override;
    void SetUserProperty(const std::string& key, const std::string& value) override;
    std::shared_ptr<ICondition> CreateCondition(ConditionFilter filter) override;
    engine::Event<const EventInfo&>& OnSendEvent() override { return onSendEvent_; }

    // Delivery through `filter` (none: every platform).
    void SendEvent(const ConditionFilter& filter, std::shared_ptr<const EventInfo> eventInfo);

protected:
    void Init() override;

private:
    engine::Task<> Deliver(ConditionFilter filter, std::shared_ptr<const EventInfo> eventInfo);
    engine::Event<const EventInfo&> onSendEvent_;
};

}  // namespace Corvelle::Analysis
