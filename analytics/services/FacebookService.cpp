/*
 * Sends analytics events to the Facebook SDK. InitializeAsync reports the SDK's start through
 * SetStatus, which releases or discards what the base class has queued. Events then pass from
 * OnSendEvent to SendAsync, which moves to the main thread, converts the parameters, derives the
 * sum and currency fields, logs the result and calls the SDK.
 */
#include "analytics/services/FacebookService.h"

#include <algorithm>
#include <stdexcept>

#include "analytics/AnalysisModule.h"
#include "analytics/PlatformLoggers.h"
#include "analytics/services/FacebookUtils.h"
#include "core/threading/MainThreadContext.h"
#include "engine/core/Number.h"
#include "platform/sdk/FacebookSdk.h"

namespace Corvelle::Analysis {

using Plinthar::GameServices::InitResult;
using Plinthar::GameServices::LogLevel;
using Plinthar::GameServices::Status;
using platform::sdk::FacebookParameters;
using platform::sdk::FacebookValue;

namespace {

// A parameter without a value becomes std::monostate, which EntryText shows as "None" with empty
// text.
FacebookValue ToFacebook(const EventParameter& p) {
    if (!p.GetValue()) return std::monostate{};
    return std::visit([](const auto& v) -> FacebookValue { return v; }, *p.GetValue());
}

FacebookParameters::iterator Find(FacebookParameters& map, const std::string& key) {
    return std::find_if(map.begin(), map.end(), [&](const auto& e) { return e.first == key; });
}

std::string EntryText(const std::pair<std::string, FacebookValue>& e) {
    // Indexed by the variant's alternative number, so the order must match that of FacebookValue.
    // A key "level" holding the integer 3 gives "level(Int64): 3".
    static const char* names[] = {"None", "Int64", "Double", "String"};
    std::string value;
    if (auto* i = std::get_if<std::int64_t>(&e.second)) value = engine::ToString(*i);
    if (auto* d = std::get_if<double>(&e.second)) value = engine::ToString(*d);
    if (auto* s = std::get_if<std::string>(&e.second)) value = *s;
    return e.first + "(" + names[e.second.index()] + "): " + value;
}

}  // namespace

FacebookService::FacebookService(AnalysisModule* module)
    : AnalysisServiceBase(module), logger_(PlatformLoggers::Facebook()) {}

bool FacebookService::Enable() const {
    return MainModule() != nullptr && MainModule()->PackageSettings().FacebookSetting->Enable();
}

void FacebookService::OnInitializing(AnalysisModule*) { InitializeAsync().Forget(); }

engine::Task<> FacebookService::InitializeAsync() {
    if (InitSucceed()) co_return;
    // Starts as Failure so that an exception from Initialize, once logged, still ends in
    // InitializeFailed and the waiting items are not held on.
    InitResult result = InitResult::Failure;
    try {
        result = co_await FacebookUtils::Initialize();
    } catch (const std::exception& e) {
        Log(e.what(), LogLevel::Error);
    }
    SetStatus(result == InitResult::Success ? Status::Initialized : Status::InitializeFailed);
}

void FacebookService::OnSendEvent(const std::string& eventName, bool, const std::vector<EventParameter>& parameters) {
    SendAsync(eventName, parameters).Forget();
}

// Takes its arguments by value: the coroutine may resume after the caller's references have gone.
engine::Task<> FacebookService::SendAsync(std::string eventName, std::vector<EventParameter> parameters) {
    co_await Plinthar::GameServices::MainThreadContext::WaitForMainThread();
    FacebookParameters map;
    map.reserve(parameters.size());
    for (const auto& p : parameters) {
        if (Find(map, p.Key()) != map.end()) {
            // The exception ends up in the task that OnSendEvent forgets, and an event with a
            // repeated key never reaches the SDK.
            throw std::invalid_argument("An item with the same key has already been added. Key: " + p.Key());
        }
        map.emplace_back(p.Key(), ToFacebook(p));
    }
    std::optional<float> valueToSum;
    // Only a double counts; an integer is passed over. The later key wins: value 1.5 with
    // valueToSum 2.0 gives 2.0. Both also stay in the map as ordinary parameters.
    for (const char* key : {"value", "valueToSum"}) {
        auto it = Find(map, key);
        if (it == map.end()) continue;
        if (auto* real = std::get_if<double>(&it->second)) {
            valueToSum = static_cast<float>(*real);
            Log("The event[" + eventName + "] contains a parameter named " + key + ", valueToSum has been added",
                LogLevel::Info);
        }
    }
    if (auto it = Find(map, "currency"); it != map.end() && std::holds_alternative<std::string>(it->second)) {
        // The text is copied out first because erase invalidates the iterator. The renamed entry
        // moves to the end, and a currency that is not a string keeps its old key.
        auto currency = std::get<std::string>(it->second);
        map.erase(it);
        map.emplace_back("fb_currency", std::move(currency));
    }
    // Placed after the renaming so that the line shows what is really sent, such as "EVENT_SEND :
    // buy => {level(Int64): 3,fb_currency(String): USD}". An empty event name skips only this
    // line, not the SDK call.
    if (LogEnabled(LogLevel::Info) && !eventName.empty()) {
        std::string text = "EVENT_SEND : " + eventName + " => {";
        for (std::size_t i = 0; i < map.size(); ++i) text += (i ? "," : "") + EntryText(map[i]);
        Log(text + "}", LogLevel::Info);
    }
    platform::sdk::FacebookSdk::LogAppEvent(eventName, valueToSum, map);
}

}  // namespace Corvelle::Analysis
