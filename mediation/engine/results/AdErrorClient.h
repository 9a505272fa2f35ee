#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Record.h"
#include "mediation/bridge/protocol/NativeObject.h"
#include "mediation/engine/results/IAdErrorClient.h"

namespace Tarnwick::Core {

// An error as the native plug-in reports it, with what the mediated network
// said beneath it.
class AdErrorClient : public IAdErrorClient {
public:
    int code = 0;
    std::string message;
    std::string mediated_network_code;
    std::string mediated_network_message;
    std::string load_latency;

    QM_FIELDS(AdErrorClient, code, message, mediated_network_code, mediated_network_message, load_latency)

    AdErrorClient() = default;
    // The code and message; the other three too when `other` is one of these.
    explicit AdErrorClient(const IAdErrorClient& other);
    // The plug-in's error text, read field by field (a missing key stays
    // empty or 0). Throws on text that is not a JSON object of those fields.
    static AdErrorClient FromJson(std::string_view json);
    // A record or the plug-in's text; anything else is an invalid cast
    // (std::invalid_argument).
    static AdErrorClient FromNative(const Plugins2::Protocol::NativeObject& errorClient);

    int GetCode() const override { return code; }
    std::string GetMessage() const override { return message; }
    // The mediated code as a number; none when it is not one.
    std::optional<int> GetMediatedNetworkCode() const;
    const std::string& GetMediatedNetworkMessage() const { return mediated_network_message; }
    const std::string& GetLoadLatency() const { return load_latency; }
    // "code: 3, message: no fill, mediated_network_code: 2, mediated_network_message: timeout".
    std::string ToString() const override;
};

}  // namespace Tarnwick::Core
