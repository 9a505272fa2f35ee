/*
 * Records Facebook calls and answers them from state that tests set beforehand. Init copies the
 * scripted answer into the initialised flag, then calls back at once or parks the callback until
 * CompletePendingInit. Handlers are copied or moved out under the mutex and called after it is
 * released, so they may call this class again. The app id and client token are read from a
 * settings file, unless a test has set the app id.
 */
#include "platform/sdk/FacebookSdk.h"

#include <mutex>

#include "engine/core/AppInfo.h"
#include "engine/core/Debug.h"
#include "engine/core/JsonParse.h"

namespace platform::sdk {
namespace {

struct State {
    std::mutex mutex;
    std::vector<FacebookCall> calls;
    bool initialized = false;
    bool answer = true;
    bool callsBack = true;
    // Holds one callback at most: a second withheld Init replaces the first, whose callback is
    // then never called.
    std::function<void()> pending;
    AppLinkResult link;
    std::optional<std::string> appId;
};

State& S() {
    static State state;
    return state;
}

void Record(FacebookCall call) {
    std::lock_guard lock(S().mutex);
    S().calls.push_back(std::move(call));
}

// Reads the file anew at each call. An unreadable file gives a warning and an empty text; a key
// that is absent or not a string gives the empty text without a warning.
std::string ServiceKey(const char* name) {
    try {
        auto keys = engine::ReadJsonFile(engine::AppInfo::AssetsPath() + "/Settings/ServiceKeys.json");
        if (keys.is_object() && keys.contains(name) && keys[name].is_string()) return keys[name].get<std::string>();
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string("Service keys: ") + e.what());
    }
    return {};
}

}  // namespace

bool FacebookSdk::IsInitialized() {
    // The query itself is recorded too. Record releases the mutex before it is taken again below.
    Record({FacebookCall::Kind::IsInitialized, {}, {}, {}});
    std::lock_guard lock(S().mutex);
    return S().initialized;
}

void FacebookSdk::Init(std::function<void()> onInitComplete, std::function<void(bool)>) {
    Record({FacebookCall::Kind::Init, {}, {}, {}});
    bool callsBack;
    {
        std::lock_guard lock(S().mutex);
        // Set before the callback runs, so the callback already sees the result. It is set even
        // when the callback is withheld, and stays false if the scripted answer is false.
        S().initialized = S().answer;
        callsBack = S().callsBack;
        if (!callsBack) S().pending = onInitComplete;
    }
    if (callsBack && onInitComplete) onInitComplete();
}

void FacebookSdk::CompletePendingInit() {
    std::function<void()> pending;
    {
        std::lock_guard lock(S().mutex);
        pending = std::move(S().pending);
        // A moved-from std::function has an unspecified value, so it is emptied explicitly. A
        // second call then finds nothing to run.
        S().pending = nullptr;
    }
    if (pending) pending();
}

void FacebookSdk::ActivateApp() { Record({FacebookCall::Kind::ActivateApp, {}, {}, {}}); }

void FacebookSdk::LogAppEvent(const std::string& eventName, std::optional<float> valueToSum,
                              const FacebookParameters& parameters) {
    Record({FacebookCall::Kind::LogAppEvent, eventName, valueToSum, parameters});
}

void FacebookSdk::FetchDeferredAppLinkData(const std::function<void(const AppLinkResult&)>& callback) {
    Record({FacebookCall::Kind::FetchDeferredAppLinkData, {}, {}, {}});
    AppLinkResult link;
    {
        std::lock_guard lock(S().mutex);
        link = S().link;
    }
    if (callback) callback(link);
}

void FacebookSdk::LogPurchase(float amount, const std::string& currency, const FacebookParameters& parameters) {
    // The currency goes where LogAppEvent puts the event name, and the amount where it puts the
    // value to sum.
    Record({FacebookCall::Kind::LogPurchase, currency, amount, parameters});
}

void FacebookSdk::SetDeferredAppLink(AppLinkResult link) {
    std::lock_guard lock(S().mutex);
    S().link = std::move(link);
}

void FacebookSdk::SetAppId(std::optional<std::string> appId) {
    std::lock_guard lock(S().mutex);
    S().appId = std::move(appId);
}

std::string FacebookSdk::AppId() {
    {
        std::lock_guard lock(S().mutex);
        // An id that was set wins even if it is an empty text; only an unset one falls through to
        // the file, which is read without the lock.
        if (S().appId) return *S().appId;
    }
    return ServiceKey("FacebookAppId");
}
std::string FacebookSdk::ClientToken() { return ServiceKey("FacebookClientToken"); }

void FacebookSdk::SetInitAnswer(bool initialised) {
    std::lock_guard lock(S().mutex);
    S().answer = initialised;
}

void FacebookSdk::SetCallsBack(bool callsBack) {
    std::lock_guard lock(S().mutex);
    S().callsBack = callsBack;
}

void FacebookSdk::SetInitialized(bool initialised) {
    std::lock_guard lock(S().mutex);
    S().initialized = initialised;
}

std::vector<FacebookCall> FacebookSdk::Calls() {
    std::lock_guard lock(S().mutex);
    return S().calls;
}

void FacebookSdk::Reset() {
    std::lock_guard lock(S().mutex);
    S().calls.clear();
    S().initialized = false;
    S().answer = true;
    S().callsBack = true;
    // A withheld callback is dropped here without being called.
    S().pending = nullptr;
    S().link = {};
    S().appId.reset();
}

}  // namespace platform::sdk
