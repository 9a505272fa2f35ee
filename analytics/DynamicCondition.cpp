/*
 * Adds its own filter to each event and user property and passes them to the module, so they reach
 * just the services whose platform the filter accepts.
 */
#include "analytics/DynamicCondition.h"

#include "analytics/AnalysisModule.h"

namespace Corvelle::Analysis {

void DynamicCondition::SendEvent(const std::string& eventName, bool isSensitivity,
                                 const std::vector<EventParameter>& parameters) {
    AnalysisExtension::SendEvent(_module, _filter, eventName, isSensitivity, parameters);
}

void DynamicCondition::SetUserProperty(const std::string& key, const std::string& value) {
    _module->SetUserProperty(_filter, key, value);
}

}  // namespace Corvelle::Analysis
