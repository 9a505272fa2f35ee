#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform::sdk {

// One analytics parameter as the SDKs take it: an integer, a real or a text.
struct AnalyticsParameter {
    std::string key;
    std::variant<std::int64_t, double, std::string> value;
};

// Stands in for the analytics SDKs: every logged event is appended to
// "analytics/events.jsonl" in the data folder, one JSON object a line:
// {"time": Unix milliseconds, "name": ..., "parameters": [[key, value], ...]},
// so checks from outside read what the game sent. Safe from any thread.
class AnalyticsSdk {
public:
    // One call the SDKs received: an event with its parameters as JSON text
    // ([[key, value], ...]), or a user property with its value.
    struct Call {
        enum class Kind { Event, UserProperty };
        Kind kind = Kind::Event;
        std::string name;  // the event's name or the property's key
        std::string value;
    };

    static void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters);
    static void SetUserProperty(const std::string& key, const std::string& value);
    // The latest calls in order, at most RecordedCalls of them (tests).
    static constexpr std::size_t RecordedCalls = 4096;
    static std::vector<Call> Calls();
    static void ClearCalls();
    // The file the events go to.
    static std::string EventsPath();
};

}  // namespace platform::sdk
