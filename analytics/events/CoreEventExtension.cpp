/*
 * Turns remote rules into core events by counting what the analysis module sends. Start first
 * queues events while it waits for the remote configuration, then hands the rules to the record,
 * replays the queue and counts later events as they arrive. A minute tick lets the record send
 * groups that waited for their report window. Rules and counts sit in two JSON storages, so a
 * start whose fetch fails works from the stored rules.
 */
#include "analytics/events/CoreEventExtension.h"

#include <functional>
#include <map>
#include <set>

#include "analytics/events/CoreEventLogger.h"
#include "analytics/events/FirstFetch.h"
#include "analytics/events/MinuteTicker.h"
#include "analytics/events/RemoteArrayReader.h"
#include "analytics/remoteconfig/IRemoteConfig.h"
#include "core/corvelle/Cv.h"

namespace Corvelle::Analysis {

using Plinthar::GameServices::LogLevel;
using Plinthar::GameServices::Status;
using RemoteConfig::FetchResult;
using RemoteConfig::RemoteSource;

std::string CoreEventSetting::ToString() const {
    return PackageModuleSettings<CoreEventSetting>::ToString() + "\n RemoteConfigKey: " + RemoteConfigKey +
           "\n CoreEventRecordStoragePath: " + CoreEventRecordStoragePath +
           "\n CoreEventConditionsStoragePath: " + CoreEventConditionsStoragePath;
}

CoreEventExtension::CoreEventExtension() : settings_(CoreEventSetting::LoadSettings()) {
    CoreEventLogger::Provide(settings_->LogLevel());
    logger_ = CoreEventLogger::Shared();
}

// Its handlers hold it weakly: the ticker may go after it (at exit) or stay
// (tests), and its static handle may already be gone at exit.
CoreEventExtension::~CoreEventExtension() = default;

// Works in two passes: rules whose group names their own event are dropped silently, then those
// that reach themselves through other rules are dropped with a warning. A rule that merely depends
// on a loop stays: with A counting B, B counting A and C counting A, only C is admitted.
std::vector<CoreEventCondition> CoreEventExtension::AdmitRules(std::vector<CoreEventCondition> parsed) {
    std::vector<CoreEventCondition> rules;
    for (auto& rule : parsed) {
        if (!rule.Contains(rule.event_name)) rules.push_back(std::move(rule));
    }
    // Core event -> the members of every rule that sends it.
    std::map<std::string, std::set<std::string>> members;
    // Filled before any looping rule is dropped, so the outcome does not depend on rule order.
    // Rules with the same event_name pool their members.
    for (const auto& rule : rules) {
        for (const auto& member : rule.EventGroup()) members[rule.event_name].insert(member.event_name);
    }
    auto reachesItself = [&](const std::string& start) {
        std::set<std::string> seen;
        std::vector<std::string> open(members[start].begin(), members[start].end());
        while (!open.empty()) {
            auto name = std::move(open.back());
            open.pop_back();
            if (name == start) return true;
            // Each name is expanded once; without this, a loop that bypasses start would keep the
            // search running forever.
            if (!seen.insert(name).second) continue;
            auto it = members.find(name);
            if (it != members.end()) open.insert(open.end(), it->second.begin(), it->second.end());
        }
        return false;
    };
    std::vector<CoreEventCondition> admitted;
    for (auto& rule : rules) {
        if (reachesItself(rule.event_name)) {
            CoreEventLogger::Log("[" + rule.event_name + "] CoreEventCondition's event group forms a loop",
                                 LogLevel::Warn);
            continue;
        }
        admitted.push_back(std::move(rule));
    }
    return admitted;
}

void CoreEventExtension::Init() { Start().Forget(); }

void CoreEventExtension::TakeRemoteRules(const std::string& value) {
    // Read first: a value that cannot be read leaves the stored rules.
    auto parsed = RemoteArrayReader::Read<CoreEventCondition>(value);
    conditionsStorage_->Data().DataList = AdmitRules(std::move(parsed));
    // What is stored has already passed AdmitRules, so a start that falls back on it need not
    // filter again.
    conditionsStorage_->Save();
}

engine::Task<> CoreEventExtension::Start() {
    std::weak_ptr<int> alive = alive_;
    try {
        analysis_ = Core::Cv::Resolve<IAnalysis>();
        if (!analysis_) throw std::runtime_error("IAnalysis is not registered.");
        // Subscribed before the wait, so that events sent during the fetch are held for the replay
        // below.
        sendHandle_ = analysis_->OnSendEvent().Add([this, alive](const EventInfo& e) {
            if (alive.lock()) RecordEventToQueue(e);
        });
        recordStorage_ = std::make_unique<Core::JsonStorage<CoreEventRecord>>(settings_->CoreEventRecordStoragePath);
        conditionsStorage_ =
            std::make_unique<Core::JsonStorage<CoreEventConditions>>(settings_->CoreEventConditionsStoragePath);

        auto* config = Core::Cv::Resolve<RemoteConfig::IRemoteConfig>();
        const FetchResult result = co_await AwaitFetch(config, logger_);
        // The extension may be destroyed during the wait, so its members must not be touched
        // before this check.
        if (!alive.lock()) co_return;
        // TakeRemoteRules assigns into this same vector, so Init below sees the new rules through
        // the reference, or the old ones when the fetch fails or the value is empty or unreadable.
        auto& rules = conditionsStorage_->Data().DataList;
        if (result == FetchResult::Success) {
            try {
                auto value = config->GetValue(settings_->RemoteConfigKey, RemoteSource::Firebase).StringValue();
                if (!value.empty()) TakeRemoteRules(value);
            } catch (const std::exception& e) {
                logger_->Log(std::string(e.what()), LogLevel::Error);
            }
        }
        recordStorage_->Data().Init(rules);

        // Swapped only after Init, because RecordEvent ignores names missing from the member set
        // that Init builds.
        analysis_->OnSendEvent().Remove(sendHandle_);
        sendHandle_ = analysis_->OnSendEvent().Add([this, alive](const EventInfo& e) {
            if (alive.lock()) RecordEvent(e);
        });
        // Taken out first: what the replay sends is counted live.
        auto held = std::move(_eventInfos);
        _eventInfos.clear();
        for (const auto& e : held) {
            auto& record = recordStorage_->Data();
            if (!record.Contains(e.EventName)) continue;
            // Held events are timed by the clock at replay, not at the moment they were sent.
            record.RecordEvent(e.EventName);
            recordStorage_->Save();
        }
        minuteHandle_ = MinuteTicker::Instance()->AddEveryMinuteEvent([this, alive](MinuteTicker* sender) {
            if (alive.lock()) OnCheckEventReportTimeEvent(sender);
        });
    } catch (const std::exception& e) {
        logger_->Log(std::string(e.what()), LogLevel::Error);
        if (alive.lock()) SetStatus(Status::InitializeFailed);
        co_return;
    }
    SetStatus(Status::Initialized);
}

void CoreEventExtension::RecordEventToQueue(const EventInfo& eventInfo) { _eventInfos.push_back(eventInfo); }

void CoreEventExtension::RecordEvent(const EventInfo& eventInfo) {
    auto& record = recordStorage_->Data();
    // Events that no current rule counts leave here, before the save, so they cause no file write.
    if (!record.Contains(eventInfo.EventName)) return;
    record.RecordEvent(eventInfo.EventName);
    recordStorage_->Save();
}

void CoreEventExtension::OnCheckEventReportTimeEvent(MinuteTicker*) {
    if (recordStorage_->Data().CheckReportTime()) recordStorage_->Save();
}

}  // namespace Corvelle::Analysis
