/*
 * Forwards analytics events and user properties to AnalyticsSdk and ties the service's status to
 * the shared Firebase start. OnInitializing launches InitializeAsync without waiting for it, so
 * the status changes later, when that coroutine ends.
 */
#include "analytics/services/FirebaseService.h"

#include "analytics/AnalysisModule.h"
#include "analytics/PlatformLoggers.h"
#include "core/corvelle/FirebaseUtil.h"
#include "platform/sdk/AnalyticsSdk.h"

namespace Corvelle::Analysis {

using Plinthar::GameServices::InitResult;
using Plinthar::GameServices::Status;

FirebaseService::FirebaseService(AnalysisModule* module)
    : AnalysisServiceBase(module), logger_(PlatformLoggers::Firebase()) {}

bool FirebaseService::Enable() const {
    // Without a main module the service counts as disabled.
    return MainModule() != nullptr && MainModule()->PackageSettings().FirebaseSetting->Enable();
}

void FirebaseService::OnInitializing(AnalysisModule*) { InitializeAsync().Forget(); }

engine::Task<> FirebaseService::InitializeAsync() {
    if (InitSucceed()) co_return;
    // Failure is the starting value, so a start that throws is logged and still ends in
    // InitializeFailed below.
    InitResult result = InitResult::Failure;
    try {
        result = co_await Core::FirebaseUtil::Instance().Initialize();
    } catch (const std::exception& e) {
        Log(e.what(), Plinthar::GameServices::LogLevel::Error);
    }
    SetStatus(result == InitResult::Success ? Status::Initialized : Status::InitializeFailed);
}

// The sensitivity flag has no effect here. Parameters are converted one for one and keep their
// order.
void FirebaseService::OnSendEvent(const std::string& eventName, bool, const std::vector<EventParameter>& parameters) {
    std::vector<platform::sdk::AnalyticsParameter> converted;
    converted.reserve(parameters.size());
    for (const auto& p : parameters) converted.push_back(p.ToFirebaseParameter());
    platform::sdk::AnalyticsSdk::LogEvent(eventName, converted);
}

void FirebaseService::OnSetUserProperty(const std::string& key, const std::string& value) {
    platform::sdk::AnalyticsSdk::SetUserProperty(key, value);
}

}  // namespace Corvelle::Analysis
