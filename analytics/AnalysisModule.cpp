#include "analytics/AnalysisModule.h"

#include "platform/sdk/AnalyticsSdk.h"

namespace Corvelle::Analysis {
namespace {

// Events through a filter, sent by the module that made it.
class DynamicCondition : public ICondition {
public:
    DynamicCondition(ConditionFilter filter, AnalysisModule* module) : filter_(std::move(filter)), module_(module) {}
    void SendEvent(const std::string& eventName, bool isSensitivity,
                   const std::vector<EventParameter>& parameters) override {
        module_->SendEvent(filter_, std::make_shared<EventInfo>(EventInfo{eventName, isSensitivity, parameters}));
    }
    void SetUserProperty(const std::string&, const std::string&) override {}

private:
    ConditionFilter filter_;
    AnalysisModule* module_;
};

}  // namespace

void AnalysisModule::Init() { SetStatus(Plinthar::GameServices::Status::Initialized); }

void AnalysisModule::SendEvent(const std::string& eventName, bool isSensitivity,
                               const std::vector<EventParameter>& parameters) {
    SendEvent(nullptr, std::make_shared<EventInfo>(EventInfo{eventName, isSensitivity, parameters}));
}

void AnalysisModule::SetUserProperty(const std::string& key, const std::string& value) {
    platform::sdk::AnalyticsSdk::SetUserProperty(key, value);
}

std::shared_ptr<ICondition> AnalysisModule::CreateCondition(ConditionFilter filter) {
    // Packages live until the process ends: the module needs no owner here.
    if (!filter) return std::shared_ptr<ICondition>(std::shared_ptr<ICondition>{}, this);
    return std::make_shared<DynamicCondition>(std::move(filter), this);
}

void AnalysisModule::SendEvent(const ConditionFilter& filter, std::shared_ptr<const EventInfo> eventInfo) {
    Deliver(filter, std::move(eventInfo)).Forget();
}

engine::Task<> AnalysisModule::Deliver(ConditionFilter filter, std::shared_ptr<const EventInfo> eventInfo) {
    if (CurrentStatus() != Plinthar::GameServices::Status::Initialized) co_await InitTask();
    // One stand-in receives for both back-ends, so an event is recorded once
    // when the filter admits either.
    if (!filter || filter(Platform::Firebase) || filter(Platform::Facebook)) {
        std::vector<platform::sdk::AnalyticsParameter> parameters;
        for (const auto& p : eventInfo->Parameters) {
            platform::sdk::AnalyticsParameter out{p.Key(), std::string("null")};
            if (const auto& value = p.GetValue()) std::visit([&](const auto& v) { out.value = v; }, *value);
            parameters.push_back(std::move(out));
        }
        platform::sdk::AnalyticsSdk::LogEvent(eventInfo->EventName, parameters);
    }
    onSendEvent_.Invoke(*eventInfo);
}

}  // namespace Corvelle::Analysis
