#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform::sdk {

// A Facebook app-event parameter value: none, an integer, a real or a text.
using FacebookValue = std::variant<std::monostate, std::int64_t, double, std::string>;
// Key to value, in the order the caller built it; keys are distinct.
using FacebookParameters = std::vector<std::pair<std::string, FacebookValue>>;

// One call into the stand-in, as recorded for tests.
struct FacebookCall {
    enum class Kind { IsInitialized, Init, ActivateApp, LogAppEvent };
    Kind kind = Kind::IsInitialized;
    std::string eventName;
    std::optional<float> valueToSum;
    FacebookParameters parameters;
};

// Stands in for the Facebook SDK. Nothing is written anywhere: calls are
// kept in memory, in order. Init answers through its callback with the
// scripted outcome (initialised unless a test says otherwise). Main thread.
class FacebookSdk {
public:
    static bool IsInitialized();
    static void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity);
    static void ActivateApp();
    static void LogAppEvent(const std::string& eventName, std::optional<float> valueToSum,
                            const FacebookParameters& parameters);

    // The SDK's own settings, from assets/Settings/ServiceKeys.json
    // ("FacebookAppId", "FacebookClientToken"); empty when absent.
    static std::string AppId();
    static std::string ClientToken();

    // Tests: whether Init reports initialised, whether Init calls back at
    // once (else the callback is kept for CompletePendingInit), and the state.
    static void SetInitAnswer(bool initialised);
    static void SetCallsBack(bool callsBack);
    static void SetInitialized(bool initialised);
    static void CompletePendingInit();
    static std::vector<FacebookCall> Calls();
    static void Reset();
};

}  // namespace platform::sdk
