/*
 * Records SDK calls in order and holds the conversion listener and two response handlers for tests
 * to drive. The setters, startSDK, sendEvent and logAdRevenue each fill in an AppsFlyerCall and
 * pass it to Record; initSDK stores the listener as well. Responses come only through the two
 * Raise methods, and conversion data has no path here beyond Listener(), which gives a test the
 * pointer to call.
 */
#include "platform/sdk/AppsFlyerSdk.h"

#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/core/JsonParse.h"

namespace platform::sdk {
namespace {

// The mutex guards all the other fields. It isn't recursive, so nothing that locks it may be
// called while it is held.
struct State {
    std::mutex mutex;
    std::vector<AppsFlyerCall> calls;
    IAppsFlyerConversionData* listener = nullptr;
    std::function<void(const AppsFlyerRequestEventArgs&)> requestResponse;
    std::function<void(const AppsFlyerRequestEventArgs&)> inAppResponse;
};

State& S() {
    // Built at the first call, so it is ready even when used from another file's static
    // initialiser.
    static State state;
    return state;
}

void Record(AppsFlyerCall call) {
    std::lock_guard lock(S().mutex);
    S().calls.push_back(std::move(call));
}

}  // namespace

std::string ToString(MediationNetwork network) {
    switch (network) {
        case MediationNetwork::IronSource: return "IronSource";
        case MediationNetwork::ApplovinMax: return "ApplovinMax";
        case MediationNetwork::Tradplus: return "Tradplus";
    }
    // A value outside the named ones comes out as its number, so 5 gives "5".
    return std::to_string(static_cast<int>(network));
}

void AppsFlyer::initSDK(const std::string& devKey, const std::optional<std::string>& appId,
                        IAppsFlyerConversionData* listener) {
    {
        std::lock_guard lock(S().mutex);
        // The pointer is stored, not owned: whoever passes it keeps the object alive for as long
        // as Listener() may be used. This block must end before Record below, which takes the same
        // mutex.
        S().listener = listener;
    }
    AppsFlyerCall call;
    call.kind = AppsFlyerCall::Kind::InitSDK;
    call.name = devKey;
    call.appId = appId;
    Record(std::move(call));
}

void AppsFlyer::setIsDebug(bool flag) {
    AppsFlyerCall call;
    call.kind = AppsFlyerCall::Kind::SetIsDebug;
    call.flag = flag;
    Record(std::move(call));
}

void AppsFlyer::setCustomerUserId(const std::string& id) {
    AppsFlyerCall call;
    call.kind = AppsFlyerCall::Kind::SetCustomerUserId;
    call.name = id;
    Record(std::move(call));
}

void AppsFlyer::setAdditionalData(const AppsFlyerValues& data) {
    AppsFlyerCall call;
    call.kind = AppsFlyerCall::Kind::SetAdditionalData;
    call.values = data;
    Record(std::move(call));
}

void AppsFlyer::startSDK() {
    AppsFlyerCall call;
    call.kind = AppsFlyerCall::Kind::StartSDK;
    Record(std::move(call));
}

void AppsFlyer::sendEvent(const std::string& name, const AppsFlyerValues& values) {
    AppsFlyerCall call;
    call.kind = AppsFlyerCall::Kind::SendEvent;
    call.name = name;
    call.values = values;
    Record(std::move(call));
}

void AppsFlyer::logAdRevenue(const AFAdRevenueData& data, const AppsFlyerValues& additionalParameters) {
    AppsFlyerCall call;
    call.kind = AppsFlyerCall::Kind::LogAdRevenue;
    call.adRevenue = data;
    call.values = additionalParameters;
    Record(std::move(call));
}

void AppsFlyer::OnRequestResponse(std::function<void(const AppsFlyerRequestEventArgs&)> handler) {
    // A later call replaces the handler, and an empty one turns the notification off.
    std::lock_guard lock(S().mutex);
    S().requestResponse = std::move(handler);
}

void AppsFlyer::OnInAppResponse(std::function<void(const AppsFlyerRequestEventArgs&)> handler) {
    std::lock_guard lock(S().mutex);
    S().inAppResponse = std::move(handler);
}

std::map<std::string, std::optional<std::string>> AppsFlyer::CallbackStringToDictionary(const std::string& json) {
    std::map<std::string, std::optional<std::string>> out;
    nlohmann::json parsed;
    try {
        parsed = engine::ParseJson(json);
    } catch (const std::exception&) {
        return out;  // as the SDK answers a callback it cannot read
    }
    // Valid JSON can still be an array or a bare number, which has no keys to return.
    if (!parsed.is_object()) return out;
    for (auto& [key, value] : parsed.items()) {
        if (value.is_null()) {
            out[key] = std::nullopt;
        } else if (value.is_string()) {
            // Taken with get, since dump would leave the quotes and escapes in the text. From
            // {"a":"x","b":5,"c":null} come a as x, b as "5" from the dump below, and c present
            // without a value.
            out[key] = value.get<std::string>();
        } else {
            out[key] = value.dump();
        }
    }
    return out;
}

IAppsFlyerConversionData* AppsFlyer::Listener() {
    std::lock_guard lock(S().mutex);
    return S().listener;
}

void AppsFlyer::RaiseRequestResponse(const AppsFlyerRequestEventArgs& args) {
    std::function<void(const AppsFlyerRequestEventArgs&)> handler;
    {
        std::lock_guard lock(S().mutex);
        // Copied out and called after the lock is released, so the handler may call back into this
        // class, for example to replace itself.
        handler = S().requestResponse;
    }
    if (handler) handler(args);
}

void AppsFlyer::RaiseInAppResponse(const AppsFlyerRequestEventArgs& args) {
    std::function<void(const AppsFlyerRequestEventArgs&)> handler;
    {
        std::lock_guard lock(S().mutex);
        handler = S().inAppResponse;
    }
    if (handler) handler(args);
}

std::vector<AppsFlyerCall> AppsFlyer::Calls() {
    std::lock_guard lock(S().mutex);
    return S().calls;
}

void AppsFlyer::Reset() {
    std::lock_guard lock(S().mutex);
    S().calls.clear();
    S().listener = nullptr;
    S().requestResponse = nullptr;
    S().inAppResponse = nullptr;
}

}  // namespace platform::sdk
