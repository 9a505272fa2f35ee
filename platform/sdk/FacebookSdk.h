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
    enum class Kind { IsInitialized, Init, ActivateApp, LogAppEvent, FetchDeferredAppLinkData, LogPurchase };
    Kind kind = Kind::IsInitialized;
    std::string eventName;  // the currency for LogPurchase
    std::optional<float> valueToSum;  // the amount for LogPurchase
    FacebookParameters parameters;
};

// The deferred app link's result.
struct AppLinkResult {
    std::string Url;
    std::string TargetUrl;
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

    // Answers at once with the scripted link (empty texts unless set).
    static void FetchDeferredAppLinkData(const std::function<void(const AppLinkResult&)>& callback);
    static void LogPurchase(float amount, const std::string& currency, const FacebookParameters& parameters);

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
    static void SetDeferredAppLink(AppLinkResult link);
    // The app id answered instead of the settings' one.
    static void SetAppId(std::optional<std::string> appId);
    static std::vector<FacebookCall> Calls();
    static void Reset();
};

}  // namespace platform::sdk
