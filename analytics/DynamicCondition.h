#pragma once
#include "core/analysis/IAnalysis.h"

namespace Corvelle::Analysis {

// Sends of the module that reach only the platforms its filter admits.
class DynamicCondition : public ICondition {
public:
    DynamicCondition(ConditionFilter filter, AnalysisModule* module) : _filter(std::move(filter)), _module(module) {}
    void SendEvent(const std::string& eventName, bool isSensitivity,
                   const std::vector<EventParameter>& parameters) override;
    void SetUserProperty(const std::string& key, const std::string& value) override;

private:
    ConditionFilter _filter;
    AnalysisModule* _module;
};

}  // namespace Corvelle::Analysis
