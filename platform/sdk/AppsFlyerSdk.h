#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform::sdk {

// Where the SDK delivers conversion data (the engine component does).
class IAppsFlyerConversionData {
public:
    virtual ~IAppsFlyerConversionData() = default;
    virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
    virtual void onConversionDataFail(const std::string& error) = 0;
    virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

enum class MediationNetwork { IronSource = 2, ApplovinMax = 3, Tradplus = 8 };
std::string ToString(MediationNetwork network);

// The SDK's ad-revenue record.
struct AFAdRevenueData {
    std::string monetizationNetwork;
    MediationNetwork mediationNetwork = MediationNetwork::ApplovinMax;
    std::string currencyIso4217Code;
    double eventRevenue = 0;
};

// The status of one of the SDK's own requests.
struct AppsFlyerRequestEventArgs {
    int statusCode = 0;
    std::string errorDescription;
};

// Text to text, ordered by key as the SDK's dictionaries are read.
using AppsFlyerValues = std::map<std::string, std::string>;

// One call into the stand-in, as recorded for tests.
struct AppsFlyerCall {
    enum class Kind { InitSDK, SetIsDebug, SetCustomerUserId, SetAdditionalData, StartSDK, SendEvent, LogAdRevenue };
    Kind kind = Kind::InitSDK;
    std::string name;  // the dev key, user id or event name
    std::optional<std::string> appId;
    bool flag = false;
    AppsFlyerValues values;
    AFAdRevenueData adRevenue;
};

// Stands in for the AppsFlyer SDK: every call is recorded in order, nothing
// leaves the machine, and conversion data reaches the listener only when a
// test delivers it. Main thread.
class AppsFlyer {
public:
    static void initSDK(const std::string& devKey, const std::optional<std::string>& appId,
                        IAppsFlyerConversionData* listener);
    static void setIsDebug(bool flag);
    static void setCustomerUserId(const std::string& id);
    static void setAdditionalData(const AppsFlyerValues& data);
    static void startSDK();
    static void sendEvent(const std::string& name, const AppsFlyerValues& values);
    static void logAdRevenue(const AFAdRevenueData& data, const AppsFlyerValues& additionalParameters);

    // The request-response and in-app-response notifications; one handler each.
    static void OnRequestResponse(std::function<void(const AppsFlyerRequestEventArgs&)> handler);
    static void OnInAppResponse(std::function<void(const AppsFlyerRequestEventArgs&)> handler);

    // The SDK's parser: a JSON object's members, a text as it is, other
    // values in their JSON form, null as absent. Not an object: empty.
    static std::map<std::string, std::optional<std::string>> CallbackStringToDictionary(const std::string& json);

    // Tests: the listener given at initSDK, the notifications raised, the calls.
    static IAppsFlyerConversionData* Listener();
    static void RaiseRequestResponse(const AppsFlyerRequestEventArgs& args);
    static void RaiseInAppResponse(const AppsFlyerRequestEventArgs& args);
    static std::vector<AppsFlyerCall> Calls();
    static void Reset();
};

}  // namespace platform::sdk
