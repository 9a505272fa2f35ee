/*
 * Supplies the analytics instance id, from AttributionStorage when it holds one and otherwise from
 * a single SDK fetch. Callers that arrive during the fetch await the same completion source, kept
 * in one static State.
 */
#include "analytics/services/FirebaseUtility.h"

#include <optional>

#include "analytics/AnalysisSetting.h"
#include "analytics/PlatformLoggers.h"
#include "analytics/attribution/AttributionStorage.h"
#include "platform/sdk/AnalyticsSdk.h"

namespace Corvelle::Analysis {
namespace {

struct State {
    std::optional<engine::TaskCompletionSource<std::string>> source;
    // Means that the fetch was started, not that an id has arrived.
    bool initialized = false;
};

State& S() {
    static State state;
    return state;
}

engine::TaskCompletionSource<std::string>& Source() {
    if (!S().source) S().source.emplace();
    return *S().source;
}

// Takes the source as its own parameter, so a Reset during the await does not pull it away.
engine::Task<> Fetch(engine::TaskCompletionSource<std::string> source) {
    using Plinthar::GameServices::LogLevel;
    auto logger = PlatformLoggers::Firebase();
    std::string id;
    try {
        id = co_await platform::sdk::AnalyticsSdk::GetAnalyticsInstanceIdAsync();
    } catch (const std::exception&) {
        if (logger) logger->Log("获取Firebase UserPseudoId 失败", LogLevel::Warn);
        // Waiting callers get an empty string instead of the exception. The initialized flag stays
        // set, so later calls get the same empty answer until Reset.
        source.TrySetResult(std::string());
        co_return;
    }
    source.TrySetResult(id);
    if (!id.empty()) {
        AttributionStorage::SetCachedAnalyticsInstanceId(id);
        // An id that follows the player: masked in the log.
        if (logger) logger->Log("获取Firebase UserPseudoId :" + AppsFlyerSetting::Mask(id), LogLevel::Debug);
    }
}

}  // namespace

bool FirebaseUtility::IsInitialized() { return S().initialized; }

void FirebaseUtility::Initialize() {
    if (S().initialized) return;
    S().initialized = true;
    Fetch(Source()).Forget();
}

engine::Task<std::string> FirebaseUtility::GetFirebaseUserPseudoIdAsync() {
    auto cached = AttributionStorage::GetCachedAnalyticsInstanceId();
    // An empty cached id counts as none.
    if (cached && !cached->empty()) co_return *cached;
    Initialize();
    auto source = Source();
    co_return co_await source.GetTask();
}

void FirebaseUtility::Reset() { S() = State{}; }

}  // namespace Corvelle::Analysis
