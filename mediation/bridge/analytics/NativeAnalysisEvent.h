#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/analysis/EventParameter.h"

namespace Tarnwick::Extension::Analytics {

// An analytics event that the plug-in composed itself and hands over by the
// command "/send_analysis_events". It goes out under the plug-in's name
// with exactly its parameters.
class NativeAnalysisEvent {
public:
    class Param {
    public:
        using ValueType = std::variant<std::string, std::int64_t, double>;

        // Type 0 keeps the text (none stays none), 1 parses it as a 64-bit
        // integer, 2 as a double (invariant culture); a text that does not
        // parse throws std::invalid_argument or std::out_of_range, another
        // type std::out_of_range "_type : <type>".
        Param(std::string key, const std::optional<std::string>& value, int type);
        Param(std::string key, std::string value);
        Param(std::string key, std::int64_t value);
        Param(std::string key, double value);

        std::string Key;
        std::optional<ValueType> Value;
        int Type = 0;

        // A 64-bit integer or a double as such, none as the text "null",
        // anything else as its text.
        Corvelle::Analysis::EventParameter ToEventParameter() const;
        // "Key: <key>, Value: <value>".
        std::string ToString() const;
    };

    NativeAnalysisEvent(std::string eventName, std::optional<std::vector<Param>> params);

    std::string EventName;
    std::optional<std::vector<Param>> Params;

    void Send() const;
    // "EventName: <name>, Params: <params joined by ",">".
    std::string ToString() const;

    // Reads a JSON array of {"n": name, "p": [{"k", "v", "t"}]} and sends
    // each event in order as it is read. Throws at the first text that is
    // not such an array or entry: "n" a non-empty string, "p" when present
    // an array, each "k" a string, each "t" 0, 1 or 2 and each value one
    // that parses for its type. The events before it stay sent.
    static void SendAll(const std::string& eventsJson);
};

}  // namespace Tarnwick::Extension::Analytics
