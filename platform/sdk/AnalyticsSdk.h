#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/tasks/Task.h"

namespace platform::sdk {

// One analytics parameter as the SDKs take it: an integer, a real or a text.
struct AnalyticsParameter {
    std::string key;
    std::variant<std::int64_t, double, std::string> value;
};

// One call into the stand-in, as recorded for tests.
struct AnalyticsCall {
    enum class Kind { LogEvent, SetUserProperty, GetAppInstanceId, SetConsent };
    Kind kind = Kind::LogEvent;
    std::string name;  // the event name or the property key
    std::vector<AnalyticsParameter> parameters;
    std::string value;  // the property value
    std::map<std::string, bool> consent;
    // The consent modes in the order handed over: type name, status name.
    std::vector<std::pair<std::string, std::string>> consentModes = {};
};

// Stands in for Firebase Analytics. Every logged event is appended to
// "analytics/events.jsonl" in the data folder, one JSON object a line:
// {"time": Unix milliseconds, "name": ..., "parameters": [[key, value], ...]},
// and every user property to "analytics/user_properties.jsonl" as
// {"time", "key", "value"}, so checks from outside read what the game sent.
// A file that has reached FileLimit bytes moves to "NAME.1" before the next
// line, so a long session keeps at most about twice the limit of each.
// Every call is recorded in order. Safe from any thread.
class AnalyticsSdk {
public:
    static void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters);
    static void SetUserProperty(const std::string& key, const std::string& value);
    static void SetConsent(const std::map<std::string, bool>& consent);
    static void SetConsent(const std::vector<std::pair<std::string, std::string>>& modes);

    // The app instance id, made once and kept in the data folder; answered
    // on a later frame, or cancelled or faulted when a test says so.
    enum class InstanceIdOutcome { Result, Canceled, Faulted };
    static engine::Task<std::string> GetAnalyticsInstanceIdAsync();
    static void SetInstanceIdOutcome(InstanceIdOutcome outcome);

    static constexpr std::uintmax_t FileLimit = 8u << 20;

    // The files the events and properties go to.
    static std::string EventsPath();
    static std::string UserPropertiesPath();

    // The latest calls in order, at most RecordedCalls of them (tests).
    static constexpr std::size_t RecordedCalls = 4096;
    static std::vector<AnalyticsCall> Calls();
    // Forgets the calls and the scripted outcome (tests).
    static void Reset();
};

}  // namespace platform::sdk
