/*
 * Accumulates revenue for one rule and reports it once the rule's threshold is reached. AddValue
 * filters and adds, the four-argument SendEvent decides whether the total may go out now, and the
 * three-argument one delivers it. A total held back by time range, activation or group counts
 * waits in RevenueStorage until Activate or a direct TrySendStorage call releases it.
 * UserValueCondition must be set before either SendEvent runs, as they dereference it without a
 * test.
 */
#include "analytics/events/RevenueInfo.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "analytics/AttributeModule.h"
#include "analytics/events/UserValueEventLogger.h"
#include "core/analysis/IAnalysis.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"

namespace Corvelle::Analysis {

using Plinthar::GameServices::LogLevel;

namespace {
void Debug(const std::string& text) { UserValueEventLogger::Log(text, LogLevel::Debug); }
void Info(const std::string& text) { UserValueEventLogger::Log(text, LogLevel::Info); }
// True for empty text too, since all_of over nothing holds.
bool Blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
}  // namespace

// Copied from EventName on first use and then kept, so a later change of EventName does not alter
// the key.
const std::string& RevenueInfo::EventKey() {
    if (eventKey.empty()) eventKey = EventName;
    return eventKey;
}

void RevenueInfo::AddValue(double addValue, double totalTime, IAnalysis* analysis, std::int32_t platform,
                           IAttribution* attribution) {
    if (!UserValueCondition) {
        Debug("[" + EventName + "] UserValueCondition is null");
        return;
    }
    const auto& rule = *UserValueCondition;
    if (rule.ContainsItself()) {
        Debug("[" + EventName + "] UserValueCondition's event group contains it's event name ");
        return;
    }
    if (rule.single_event && IsAced) {
        Debug("[" + EventName + "] Is SingleEvent And IsAced");
        return;
    }
    // -1 is purchase revenue, which every list admits.
    if (platform != -1 && !rule.IsInTargetPlatforms(platform)) {
        Debug("[" + EventName + "]Is Not In Target Platforms");
        return;
    }
    // This range decides whether revenue counts at all; InReportRange later decides whether it may
    // be sent.
    if (!rule.InAddValueRange(totalTime)) {
        Debug(engine::Format("[{0}] Not In ValueRange [{1}, {2}] <- [{3}]", EventName, rule.value_begin, rule.value_end,
                             totalTime));
        return;
    }
    if (rule.value_threshold < 0) {
        Debug(engine::Format("[{0}] ValueThreshold < 0 [{1}]", EventName, rule.value_threshold));
        return;
    }
    // With a rate of 0.5 and a threshold of 3, two values of 4 give 2, then 4, and the whole 4 is
    // sent, not the excess.
    TotalRevenue += static_cast<double>(rule.value_rate) * addValue;
    if (TotalRevenue < rule.value_threshold) return;
    Info("[" + EventName + "] Ac");
    const double rate = static_cast<double>(rule.multi_shots_rate);
    const double total = TotalRevenue;
    // A rate of 2.3 sends twice, plus a third time when 0.3 exceeds the random draw. Each send
    // carries the full total, not a share.
    for (double i = 0; i < std::floor(rate); ++i) SendEvent(analysis, attribution, total, totalTime);
    if (std::fmod(rate, 1.0) > engine::Random::Value()) SendEvent(analysis, attribution, total, totalTime);
    Debug("UacTest:价值发送成功");
    // Cleared even when the sends were only stored or the draw gave none.
    TotalRevenue = 0;
    // From here on a single_event rule takes no more values; other rules start again from zero.
    IsAced = true;
}

void RevenueInfo::SendEvent(IAnalysis* analysis, IAttribution* attribution, double value, double totalTime) {
    const auto& rule = *UserValueCondition;
    if (!rule.InReportRange(totalTime)) {
        Debug(engine::Format("[{0}] Not In ReportRange [{1}, {2}] <- [{3}]", EventName, rule.time_limit_begin,
                             rule.time_limit, totalTime));
        StorageRevenue(value);
        return;
    }
    // An empty activation name means there is nothing to wait for.
    if (!IsActivated && !rule.activate_event_name.empty()) {
        Debug("[" + EventName + "] Not Activated ");
        StorageRevenue(value);
        return;
    }
    if (CheckEventGroupThreshold()) {
        SendEvent(analysis, attribution, value);
    } else {
        StorageRevenue(value);
    }
}

void RevenueInfo::SendEvent(IAnalysis* analysis, IAttribution* attribution, double value) {
    const auto& rule = *UserValueCondition;
    std::vector<EventParameter> parameters;
    // Group members come first, each with its threshold as the parameter value.
    for (const auto& member : rule.EventGroup()) parameters.emplace_back(member.event_name, member.send_threshold);
    parameters.emplace_back("currency", std::string("USD"));
    parameters.emplace_back("value", value);
    if (analysis) analysis->SendEvent(rule.event_name, false, parameters);
    if (attribution) attribution->TrackRevenue(rule.event_name, rule.adjust_key, value, "USD");
}

void RevenueInfo::StorageRevenue(double value) {
    // When the storage is full, new values are dropped and the oldest stay.
    if (RevenueStorage.size() < static_cast<std::size_t>(RevenueStorageLimit)) RevenueStorage.push_back(value);
}

bool RevenueInfo::CheckEventGroupThreshold() const {
    const auto& group = UserValueCondition->EventGroup();
    // Without a delegate the check fails, even for an empty group, so values stay in storage.
    if (CheckEventGroupThresholdDelegate && CheckEventGroupThresholdDelegate(group)) return true;
    std::string members;
    for (const auto& member : group) {
        if (!members.empty()) members += ",";
        members += member.ToString();
    }
    Info("未达到 event_group 阈值 " + members + "，不发送事件");
    return false;
}

void RevenueInfo::Activate(IAnalysis* analysis, IAttribution* attribution, double totalTime) {
    IsActivated = true;
    TrySendStorage(analysis, attribution, totalTime);
}

// Returns true just on the call that activates; later calls return false at once.
bool RevenueInfo::CheckActive(const std::string& eventName, IAnalysis* analysis, IAttribution* attribution,
                              double totalTime) {
    if (IsActivated) return false;
    if (!UserValueCondition) {
        Debug("[" + EventName + "] UserValueCondition is null");
        return false;
    }
    const auto& name = UserValueCondition->activate_event_name;
    // A rule without an activating event is activated by whichever event is checked first.
    if (Blank(name)) {
        Info("ActivateEventName is null, [" + EventName + "] IsActivated ");
        Activate(analysis, attribution, totalTime);
        return true;
    }
    if (name != eventName) return false;
    Info("[" + EventName + "] IsActivated By [" + eventName + "]");
    Activate(analysis, attribution, totalTime);
    return true;
}

bool RevenueInfo::TrySendStorage(IAnalysis* analysis, IAttribution* attribution, double totalTime) {
    if (RevenueStorage.empty()) return false;
    if (!UserValueCondition) {
        Debug("[" + EventName + "] UserValueCondition is null");
        return false;
    }
    const auto& rule = *UserValueCondition;
    // A negative time_limit means no upper bound; a time equal to the limit still passes.
    if (rule.time_limit >= 0 && totalTime > rule.time_limit) return false;
    if (totalTime < rule.time_limit_begin) return false;
    if (!IsActivated && !rule.activate_event_name.empty()) return false;
    if (!CheckEventGroupThreshold()) return false;
    // Taken out first: the sends reach other rules, and what they keep back stays.
    auto kept = std::move(RevenueStorage);
    RevenueStorage.clear();
    // Uses the overload without checks, because the gates above were passed for all kept values
    // together.
    for (double value : kept) SendEvent(analysis, attribution, value);
    return true;
}

std::string RevenueInfo::ToString() const {
    return engine::Format("{{EventName:{0}, TotalRevenue:{1}}}", EventName, TotalRevenue);
}

}  // namespace Corvelle::Analysis
