/*
 * Builds error records from the plug-in's JSON text or from an existing record, and prints them
 * with the mediated network's details.
 */
#include "mediation/engine/results/AdErrorClient.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/core/Number.h"

namespace Tarnwick::Core {

AdErrorClient::AdErrorClient(const IAdErrorClient& other) : code(other.GetCode()), message(other.GetMessage()) {
    // Another kind of record has no mediated fields to give, so these three keep their defaults.
    if (const auto* full = dynamic_cast<const AdErrorClient*>(&other)) {
        mediated_network_code = full->mediated_network_code;
        mediated_network_message = full->mediated_network_message;
        load_latency = full->load_latency;
    }
}

AdErrorClient AdErrorClient::FromJson(std::string_view json) {
    AdErrorClient error;
    engine::FromJson(nlohmann::json::parse(json), error);
    return error;
}

AdErrorClient AdErrorClient::FromNative(const Plugins2::Protocol::NativeObject& errorClient) {
    if (const auto* text = std::get_if<std::string>(&errorClient)) return FromJson(*text);
    // A null AdErrorPtr fails this test and reaches the throw below, just as a value of another
    // type does.
    if (const auto* record = std::get_if<AdErrorPtr>(&errorClient); record && *record) return AdErrorClient(**record);
    throw std::invalid_argument("Specified cast is not valid: the error is neither an error record nor its text.");
}

std::optional<int> AdErrorClient::GetMediatedNetworkCode() const {
    int value = 0;
    if (!engine::TryParseInt(mediated_network_code, value)) return std::nullopt;
    return value;
}

std::string AdErrorClient::ToString() const {
    auto mediated = GetMediatedNetworkCode();
    // A mediated code that is not a number keeps its label but prints no value: "abc" gives
    // "mediated_network_code: , mediated_network_message: ...".
    return engine::Format("{0}: {1}, {2}: {3}, {4}: {5}, {6}: {7}", "code", code, "message", message,
                          "mediated_network_code", mediated ? engine::ToString(*mediated) : std::string(),
                          "mediated_network_message", mediated_network_message);
}

}  // namespace Tarnwick::Core
