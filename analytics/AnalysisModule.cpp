/*
 * Turns each send call into one shared record and hands it to the enabled services that its filter
 * accepts, then to the module's own event handlers. An event passes AnalysisExtension::SendEvent,
 * which checks it, drops it if its report window is over and adds common parameters, and then
 * Deliver; a user property goes straight to DeliverProperty. Both coroutines wait while the status
 * is not Initialized, which Init sets last, after the period entries, the profile and the
 * services. Nested sends share the sendDepth_ counter.
 */
#include "analytics/AnalysisModule.h"

#include "analytics/DynamicCondition.h"
#include "analytics/EventUtility.h"
#include "analytics/PeriodCondition.h"
#include "analytics/ProfileEditor.h"
#include "analytics/android/AndroidPlatformService.h"
#include "analytics/services/FacebookService.h"
#include "analytics/services/FirebaseService.h"
#include "core/corvelle/Cv.h"
#include "engine/core/Guid.h"

namespace Corvelle::Analysis {

using Plinthar::GameServices::LogLevel;
using Plinthar::GameServices::Status;

namespace {

// Empty text counts as blank too: with no character to find, the search also returns npos.
bool Blank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

}  // namespace

void AnalysisExtension::SendEvent(AnalysisModule* module, const ConditionFilter& filter, const std::string& eventName,
                                  bool isSensitivity, const std::vector<EventParameter>& parameters) {
    EventUtility::CheckEvent(eventName, parameters);
    if (module->IsFilter(eventName)) return;
    std::vector<EventParameter> list;
    list.reserve(parameters.size() + 3);
    list.insert(list.end(), parameters.begin(), parameters.end());
    auto network = PlatformApplication::Application().GetNetwork();
    list.emplace_back("lib_net_status", network ? *network : std::string("network-unknown"));
    // Time and id are taken at the call, not in Deliver: an event that waits for the module's
    // start keeps the moment it was sent, and the services it reaches all see the same id.
    list.emplace_back("lib_event_timestamp", std::int64_t{Core::TimeUtil::TimeMilliseconds()});
    list.emplace_back("lib_event_id", engine::Guid::NewGuid().ToString());
    module->SendEvent(filter, std::make_shared<const EventInfo>(eventName, isSensitivity, std::move(list)));
}

AnalysisModule::AnalysisModule() {
    if (PackageSettings().FirebaseSetting->Enable()) _services.push_back(std::make_shared<FirebaseService>(this));
    if (PackageSettings().FacebookSetting->Enable()) _services.push_back(std::make_shared<FacebookService>(this));
}

void AnalysisModule::Init() {
    // A failed step must not leave every send waiting for a start that
    // never ends: the module fails, and waiting sends go on.
    try {
        // Made now, so Android's network reports start with the module.
        PlatformApplication::Application();
        SetupPeriodEvents(PackageSettings().PeriodicReportConfiguration);
        const bool firstOpen = ProfileEditor::Load();
        // The profile is loaded before this, and the status changes at the very end, so on success
        // the sends waiting in Deliver go on after StartServices has returned.
        StartServices();
        IncidentalCoreEventClient::StartAnalysis(this, firstOpen);
    } catch (const std::exception& e) {
        if (auto logger = Logger()) logger->Log(std::string("Init failed: ") + e.what(), LogLevel::Error);
        SetStatus(Status::InitializeFailed);
        return;
    }
    SetStatus(Status::Initialized);
}

std::optional<UserProfile> AnalysisModule::GetUserProfile() const { return ProfileEditor::GetProfile(); }

void AnalysisModule::SetupPeriodEvents(const std::vector<ConfigKeyValue>& list) {
    _filterEntries.clear();
    for (const auto& entry : list) {
        // A window of zero or fewer hours, or a blank key, sets no limit, so the event passes
        // IsFilter like an unlisted one. Of two valid entries with one key the later wins: "login"
        // with 24 and then 48 leaves 48.
        if (entry.Duration <= 0 || Blank(entry.Key)) continue;
        _filterEntries[entry.Key] = entry;
    }
}

void AnalysisModule::StartServices() {
    for (const auto& service : _services) service->Start();
}

// An event without an entry is not held back; one with an entry is, once PeriodCondition::Test
// returns false for it.
bool AnalysisModule::IsFilter(const std::string& eventName) const {
    auto it = _filterEntries.find(eventName);
    return it != _filterEntries.end() && !PeriodCondition::Test(it->second);
}

void AnalysisModule::SendEvent(const std::string& eventName, bool isSensitivity,
                               const std::vector<EventParameter>& parameters) {
    AnalysisExtension::SendEvent(this, nullptr, eventName, isSensitivity, parameters);
}

void AnalysisModule::SetUserProperty(const std::string& key, const std::string& value) {
    SetUserProperty(nullptr, key, value);
}

std::shared_ptr<ICondition> AnalysisModule::CreateCondition(ConditionFilter filter) {
    // Packages live until the process ends: the module needs no owner here.
    if (!filter) return std::shared_ptr<ICondition>(std::shared_ptr<ICondition>{}, this);
    return std::make_shared<DynamicCondition>(std::move(filter), this);
}

void AnalysisModule::SendEvent(const ConditionFilter& filter, std::shared_ptr<const EventInfo> eventInfo) {
    Deliver(filter, std::move(eventInfo)).Forget();
}

void AnalysisModule::SetUserProperty(const ConditionFilter& filter, const std::string& key, const std::string& value) {
    DeliverProperty(filter, key, value).Forget();
}

// The filter comes by value and the record as a shared_ptr, so both live in the coroutine while it
// waits; a reference to a caller's temporary would dangle after co_await.
engine::Task<> AnalysisModule::Deliver(ConditionFilter filter, std::shared_ptr<const EventInfo> eventInfo) {
    if (CurrentStatus() != Status::Initialized) co_await InitTask();
    // Handlers send events of their own (core events, strategies, value
    // rules), which reach them again: a loop among their rules must end
    // here rather than in a stack overflow.
    if (sendDepth_ > MaxSendDepth) {
        if (auto logger = Logger()) {
            logger->Log("[" + eventInfo->EventName + "] sent from OnSendEvent handlers nested deeper than " +
                            std::to_string(MaxSendDepth) + ", dropped",
                        LogLevel::Error);
        }
        co_return;
    }
    for (const auto& service : _services) {
        if (!filter || filter(service->Platform())) service->OnSendEvent(this, eventInfo);
    }
    // Lowers the depth again when a handler throws as well; otherwise each exception would use up
    // one level for good and in the end block every send.
    struct DepthGuard {
        int& depth;
        explicit DepthGuard(int& d) : depth(d) { ++depth; }
        ~DepthGuard() { --depth; }
    } guard(sendDepth_);
    onSendEvent_.Invoke(*eventInfo);
}

engine::Task<> AnalysisModule::DeliverProperty(ConditionFilter filter, std::string key, std::string value) {
    EventUtility::CheckUserProperty(key, value);
    if (CurrentStatus() != Status::Initialized) co_await InitTask();
    auto info = std::make_shared<const PropertyInfo>(PropertyInfo{std::move(key), std::move(value)});
    for (const auto& service : _services) {
        if (!filter || filter(service->Platform())) service->OnSetUserProperty(this, info);
    }
    onSetUserProperty_.Invoke(*info);
}

}  // namespace Corvelle::Analysis
