/*
 * Turns events composed by the plug-in into analysis events and sends them. A JSON text is parsed
 * as a whole, then each entry is checked, built into an event with typed parameters and sent
 * before the next entry is looked at. Parameters travel as text plus a type code until the
 * constructor parses them, and leave as typed event parameters through AnalysisModule. Errors are
 * thrown to the caller, so a bad entry ends the run at that point.
 */
#include "mediation/bridge/analytics/NativeAnalysisEvent.h"

#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Number.h"
#include "mediation/bridge/analytics/AnalysisModule.h"
#include "mediation/engine/core/Mediation.h"
#include "mediation/engine/log/L.h"

namespace Tarnwick::Extension::Analytics {

namespace {

using Json = nlohmann::json;

// The last line relies on the variant having three alternatives: what is neither text nor integer
// must be the double.
std::string ValueText(const NativeAnalysisEvent::Param::ValueType& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* integer = std::get_if<std::int64_t>(&value)) return engine::ToString(*integer);
    return engine::ToString(std::get<double>(value));
}

// The text of a JSON value as the plug-in wrote it; none for null.
std::optional<std::string> TextOf(const Json& value) {
    // A JSON null and a missing "v" both end up as no text. Numbers, booleans, arrays and objects
    // are dumped as JSON, so 5 becomes "5" and true becomes "true", while a string is taken
    // without its quotes.
    if (value.is_null()) return std::nullopt;
    if (value.is_string()) return value.get<std::string>();
    return value.dump();
}

// The value passes through text even when the JSON already holds a number: {"k":"n","v":5,"t":1}
// gives "5", which the constructor parses back to the integer 5. This lets "v" be written as 5 or
// as "5" with the same result.
NativeAnalysisEvent::Param ReadParam(const Json& json) {
    if (!json.is_object()) throw std::invalid_argument("native event parameter is not an object");
    const auto key = json.find("k");
    if (key == json.end() || !key->is_string()) throw std::invalid_argument("native event parameter without a key");
    const auto type = json.find("t");
    // A type written as 1.0 or "1" is refused here, since neither is a JSON integer.
    if (type == json.end() || !type->is_number_integer()) {
        throw std::invalid_argument("native event parameter without a type");
    }
    const auto value = json.find("v");
    const auto text = value == json.end() ? std::optional<std::string>() : TextOf(*value);
    const auto code = type->get<std::int64_t>();
    // The range is checked on the 64-bit value before it is narrowed. After the cast, 4294967296
    // could turn into 0 and pass as a text parameter.
    if (code < 0 || code > 2) throw std::out_of_range("_type : " + engine::ToString(code));
    return {key->get<std::string>(), text, static_cast<int>(code)};
}

NativeAnalysisEvent ReadEvent(const Json& json) {
    if (!json.is_object()) throw std::invalid_argument("native event is not an object");
    const auto name = json.find("n");
    if (name == json.end() || !name->is_string() || name->get<std::string>().empty()) {
        throw std::invalid_argument("native event without a name");
    }
    // Stays without a value when "p" is missing or null, but becomes an empty list for []. Both
    // send no parameters.
    std::optional<std::vector<NativeAnalysisEvent::Param>> params;
    const auto list = json.find("p");
    if (list != json.end() && !list->is_null()) {
        if (!list->is_array()) throw std::invalid_argument("native event parameters are not an array");
        params.emplace();
        for (const auto& param : *list) params->push_back(ReadParam(param));
    }
    return {name->get<std::string>(), std::move(params)};
}

}  // namespace

// Value stays unset only for type 0 without a text; the number types have no such state and throw
// instead.
NativeAnalysisEvent::Param::Param(std::string key, const std::optional<std::string>& value, int type)
    : Key(std::move(key)), Type(type) {
    switch (type) {
        case 0:
            if (value) Value = *value;
            break;
        case 1:
            if (!value) throw std::invalid_argument("_value : null is no Int64");
            Value = engine::ParseLong(*value);
            break;
        case 2:
            if (!value) throw std::invalid_argument("_value : null is no Double");
            Value = engine::ParseDouble(*value);
            break;
        default: throw std::out_of_range("_type : " + engine::ToString(type));
    }
}

NativeAnalysisEvent::Param::Param(std::string key, std::string value)
    : Key(std::move(key)), Value(std::move(value)), Type(0) {}
NativeAnalysisEvent::Param::Param(std::string key, std::int64_t value) : Key(std::move(key)), Value(value), Type(1) {}
NativeAnalysisEvent::Param::Param(std::string key, double value) : Key(std::move(key)), Value(value), Type(2) {}

// Chosen by the alternative actually held, not by Type, so a Value assigned later through the
// public field goes out as what it is.
Corvelle::Analysis::EventParameter NativeAnalysisEvent::Param::ToEventParameter() const {
    if (!Value) return {Key, "null"};
    if (const auto* integer = std::get_if<std::int64_t>(&*Value)) return {Key, *integer};
    if (const auto* real = std::get_if<double>(&*Value)) return {Key, *real};
    return {Key, std::get<std::string>(*Value)};
}

std::string NativeAnalysisEvent::Param::ToString() const {
    // An unset value prints as nothing after "Value: ", unlike the text "null" that is sent for
    // it.
    return "Key: " + Key + ", Value: " + (Value ? ValueText(*Value) : std::string());
}

NativeAnalysisEvent::NativeAnalysisEvent(std::string eventName, std::optional<std::vector<Param>> params)
    : EventName(std::move(eventName)), Params(std::move(params)) {}

void NativeAnalysisEvent::Send() const {
    std::vector<Corvelle::Analysis::EventParameter> parameters;
    if (Params) {
        for (const auto& param : *Params) parameters.push_back(param.ToEventParameter());
    }
    const auto* mediation = Core::Mediation::Current();
    // The log text is built only in test mode with debug mode on, and must be built before the
    // parameters are moved into the send below.
    if (mediation && mediation->TestMode() && mediation->DebugMode()) {
        std::string joined;
        for (const auto& parameter : parameters) {
            if (!joined.empty()) joined += ",";
            joined += "{Key:" + parameter.Key() + ", Value:" + parameter.ValueText() +
                      ", ValueType:" + parameter.TypeName() + "}}";
        }
        Core::L::D("NativeAnalysisEvent => EventName:" + EventName + ", Params: " + joined);
    }
    AnalysisModule::SendEvent(EventName, std::move(parameters));
}

std::string NativeAnalysisEvent::ToString() const {
    std::string joined;
    if (Params) {
        for (const auto& param : *Params) {
            if (!joined.empty()) joined += ",";
            joined += param.ToString();
        }
    }
    return "EventName: " + EventName + ", Params: " + joined;
}

void NativeAnalysisEvent::SendAll(const std::string& eventsJson) {
    // The whole text is parsed first, so malformed JSON throws the library's parse error before
    // any event is sent. A bad entry inside a well-formed array is found only when its turn comes.
    const auto json = Json::parse(eventsJson);
    if (!json.is_array()) throw std::invalid_argument("native events are not an array");
    for (const auto& entry : json) ReadEvent(entry).Send();
}

}  // namespace Tarnwick::Extension::Analytics
