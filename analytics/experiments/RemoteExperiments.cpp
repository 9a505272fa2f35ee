/*
 * Places players into experiment groups from remote config values and tracks the first fetch those
 * values wait on. WaitRemoteFetchTask starts the fetch and FetchWait handles its end, moving
 * state_ on and running the handlers queued in fetched_. A remote experiment's group comes from
 * comparing its variants with the live values, with a JSON archive holding the last group found.
 * The distribution service works in two halves around one archive: SyncDistribution writes the
 * remote config into it and SyncExperiments applies it to the opened local experiments.
 */
#include "analytics/experiments/RemoteExperiments.h"

#include <algorithm>
#include <stdexcept>

#include "analytics/experiments/ExperimentModule.h"
#include "analytics/experiments/LocalExperiments.h"
#include "archive/Archives.h"
#include "core/runtime/GameContext.h"
#include "core/settings/SettingStore.h"
#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/core/JsonParse.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Waits.h"

namespace Plinthar::Experiment {

using Corvelle::RemoteConfig::FetchResult;
using Corvelle::RemoteConfig::RemoteSource;
using Corvelle::RemoteConfig::ValueSource;
using GameServices::LogLevel;

namespace {

// True for an empty string too, since all_of holds on an empty range. The unsigned char keeps
// isspace defined for bytes above 127.
bool IsBlank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

RemoteSource Source() { return RemoteClient::IsDebugService() ? RemoteSource::Debug : RemoteSource::Firebase; }

}  // namespace

Corvelle::RemoteConfig::IRemoteConfig* RemoteClient::RemoteConfig() {
    return GameServices::GameContext::Resolve<Corvelle::RemoteConfig::IRemoteConfig>();
}

bool RemoteClient::IsDebugService() { return GameServices::SettingStore::ResolveSettings2<ExperimentSettings>()->Debug(); }

// Throws rather than returning an empty value when nothing is registered; SyncDistribution catches
// that and leaves its stored config as it is.
Corvelle::RemoteConfig::Model::ConfigValue RemoteClient::GetRemoteValue(const std::string& key) {
    auto* config = RemoteConfig();
    if (!config) throw std::runtime_error("No remote configuration is registered.");
    return config->GetValue(key, Source());
}

// Queued handlers are dropped without being run.
void RemoteClient::Reset() {
    state_ = RemoteDataState::Idle;
    fetched_.clear();
}

engine::Task<> RemoteClient::FetchWait(std::function<void(FetchResult)> callback) {
    FetchResult result = FetchResult::Failure;
    try {
        auto* config = RemoteConfig();
        if (!config) throw std::runtime_error("No remote configuration is registered.");
        result = co_await config->GetFetchResultAsync(Source());
    } catch (const std::exception& e) {
        Provider()->Log(e.what(), LogLevel::Error);
        if (callback) callback(FetchResult::Failure);
        co_return;
    }
    // The callback runs while state_ is still Fetching; the handlers run after it has changed.
    if (callback) callback(result);
    state_ = result == FetchResult::Success ? RemoteDataState::Success : RemoteDataState::Failed;
    // The list is moved out before it runs, so a handler that registers another cannot disturb the
    // loop: state_ is Success by then and the new one runs at once. After a failed result the
    // queued handlers are dropped.
    auto handlers = std::move(fetched_);
    fetched_.clear();
    if (result == FetchResult::Success) {
        for (auto& h : handlers) h();
    }
}

engine::Task<FetchResult> RemoteClient::WaitRemoteFetchTask(std::int64_t maxTimeoutInMs) {
    state_ = RemoteDataState::Fetching;
    engine::TaskCompletionSource<FetchResult> source;
    // The fetch still runs and can still fire the queued handlers; it is the caller's answer that
    // comes at once.
    if (maxTimeoutInMs == 0) {
        FetchWait(nullptr).Forget();
        source.TrySetResult(FetchResult::Failure);
        return source.GetTask();
    }
    std::function<void(FetchResult)> callback = [source](FetchResult r) mutable { source.TrySetResult(r); };
    // With 5000, a fetch ending at 3000 ms cancels the delay and gives its result. Without one by
    // 5000 ms the task ends in Failure, and the late result loses at TrySetResult but still sets
    // state_ and, on success, runs the handlers.
    if (maxTimeoutInMs > 0) {
        // Real time: a game paused at time scale 0 must not hold start-up.
        auto cancel = std::make_shared<engine::CancellationTokenSource>();
        // Delay takes an int, so 3000000000 is capped to the largest int instead of wrapping.
        const int ms = static_cast<int>(std::min<std::int64_t>(maxTimeoutInMs, std::numeric_limits<int>::max()));
        auto delay = engine::Delay(ms, engine::DelayType::Realtime, cancel->Token());
        delay.OnCompleted([delay, source]() mutable {
            // A cancelled delay completes too, and this test keeps it from reporting Failure ahead
            // of the real result.
            if (delay.IsCompletedSuccessfully()) source.TrySetResult(FetchResult::Failure);
        });
        callback = [source, cancel](FetchResult r) mutable {
            cancel->Cancel();
            source.TrySetResult(r);
        };
    }
    FetchWait(std::move(callback)).Forget();
    return source.GetTask();
}

void RemoteClient::AddRemoteFetchSuccessEvent(Handler handler) {
    if (!handler) return;
    switch (state_) {
        case RemoteDataState::Idle:
        case RemoteDataState::Fetching: fetched_.push_back(std::move(handler)); return;
        case RemoteDataState::Success: handler(); return;
        case RemoteDataState::Failed: return;
    }
    throw std::out_of_range("state");
}

// Returns an experiment for a valid id and name even without variants; in that case no archive is
// touched.
std::shared_ptr<RemoteExperiment> RemoteExperimentHelper::Open(const RemoteExpConfig& config) {
    if (config.id < 1 || config.id >= 1000) {
        throw std::runtime_error(engine::Format("Experiment's id [{0}] is not allowed!", config.id));
    }
    if (IsBlank(config.experimentName)) throw std::invalid_argument("Experiment's name can not be null or empty.");
    if (config.variantInfos.empty()) {
        Provider()->Log("Experiment[" + config.experimentName + "] config is null.", LogLevel::Warn);
        return std::make_shared<RemoteExperiment>(config);
    }
    auto archive = Archive::Archives::GetJsonArchive<RemoteExperimentRecord>(ArchivePrefix + config.experimentName);
    auto stored = archive->Value();
    const bool isNew = !stored;
    auto experiment = isNew ? std::make_shared<RemoteExperiment>(config) : std::make_shared<RemoteExperiment>(*stored);
    const bool synced = experiment->Sync(config);
    auto save = [&] {
        archive->SetValue(experiment->ToRecord());
        archive->Save().Forget();
    };
    auto* remote = dynamic_cast<GameServices::IStatus*>(RemoteClient::RemoteConfig());
    // Until the remote config is initialized the stored group stands, as there are no live values
    // to match against.
    if (remote && remote->CurrentStatus() == GameServices::Status::Initialized) {
        const auto match = MatchGroup(experiment->VariantInfos);
        // No matching variant gives Invalidate, which also replaces a stored group.
        if (match != experiment->group) {
            experiment->group = match;
            experiment->Correct();
            save();
            return experiment;
        }
    }
    const bool corrected = experiment->Correct();
    if (isNew || synced || corrected) save();
    return experiment;
}

// The first variant's keys decide which values are read, and the variants are then compared
// position by position, so they need the same keys in the same order. With variants color=red and
// color=blue and a remote blue, the second one's group is returned; of two equal variants the
// first wins.
ExperimentGroup RemoteExperimentHelper::MatchGroup(const std::vector<VariantInfo>& variants) {
    if (variants.empty() || variants.front().arguments.empty()) return ExperimentGroup::Invalidate;
    std::vector<Argument> remote;
    for (const auto& a : variants.front().arguments) remote.push_back({a.key, RemoteClient::GetRemoteValue(a.key).StringValue()});
    for (const auto& v : variants) {
        // The three-iterator equal below would read past the end of a shorter remote list, so the
        // sizes must agree first.
        if (v.arguments.size() != remote.size()) {
            Provider()->Log("VariantInfo's argument count matched error.", LogLevel::Warn);
            continue;
        }
        if (std::equal(v.arguments.begin(), v.arguments.end(), remote.begin())) return v.group;
    }
    return ExperimentGroup::Invalidate;
}

void RemoteExperimentHelper::UpdateExperiment(const RemoteExperiment* experiment) {
    if (!experiment) return;
    auto archive = Archive::Archives::GetJsonArchive<RemoteExperimentRecord>(ArchivePrefix + experiment->experimentName);
    archive->SetValue(experiment->ToRecord());
    archive->Save().Forget();
}

void RemoteExperimentHelper::ClearForceGroup(RemoteExperiment* experiment) {
    if (!experiment || experiment->forceGroup == ExperimentGroup::Invalidate) return;
    experiment->forceGroup = ExperimentGroup::Invalidate;
    UpdateExperiment(experiment);
}

void RemoteExperimentHelper::Close(const RemoteExperiment* experiment) {
    if (!experiment) return;
    if (IsBlank(experiment->experimentName)) {
        Provider()->Log("Experiment's name can not be null or empty.", LogLevel::Warn);
        return;
    }
    // As for a local record: a running save must not bring the record back.
    Archive::Archives::GetJsonArchive<RemoteExperimentRecord>(ArchivePrefix + experiment->experimentName)->Clear();
    Archive::Archives::DeleteArchive<Archive::IJsonArchive<RemoteExperimentRecord>>(ArchivePrefix +
                                                                                     experiment->experimentName);
}

FirebaseDistributeService::FirebaseDistributeService()
    : DistributeArchive(Archive::Archives::GetJsonArchive<DistributionConfig>(ArchiveName)) {}

bool FirebaseDistributeService::IsDistributionObject(DistributeObject target) {
    switch (target) {
        case DistributeObject::All: return true;
        case DistributeObject::NewUser: return ExperimentUserHelper::NewUser;
        case DistributeObject::OldUser: return !ExperimentUserHelper::NewUser;
        case DistributeObject::NewInstallUser: return ExperimentUserHelper::NewInstallUser;
        case DistributeObject::UpgradeUser: return !ExperimentUserHelper::NewInstallUser;
    }
    return false;
}

// Entries are applied in order, so when two enabled ones for the same name take the player, the
// later valid one wins. DistributeGroupTo checks the group's range itself, and an experiment that
// is not open is passed over.
void FirebaseDistributeService::SyncExperiments() {
    Provider()->Log("Start SyncExperiments--------->", LogLevel::Info);
    auto stored = DistributeArchive->Value();
    if (!stored) {
        Provider()->Log("Distribution config is null.", LogLevel::Warn);
        return;
    }
    if (stored->configs.empty()) {
        Provider()->Log("Distribution config's length is 0.", LogLevel::Warn);
        return;
    }
    for (const auto& entry : stored->configs) {
        if (!entry.enable || !IsDistributionObject(entry.distributeObject)) continue;
        _distributions[entry.experimentName] = entry.distributeGroup;
        if (auto* local = ExperimentClient::GetLocalExperiment(entry.experimentName)) {
            local->DistributeGroupTo(entry.distributeGroup);
        }
    }
}

// Ends in one of three ways: valid JSON replaces the stored config, empty text or JSON null clears
// it, and a failed read or parse, or a value that is not remote, leaves it untouched.
void FirebaseDistributeService::SyncDistribution() {
    Provider()->Log("Start SyncDistribution--------->", LogLevel::Info);
    std::string text;
    try {
        auto value = RemoteClient::GetRemoteValue(RemoteKey);
        // DebugService answers with Local or None, so its values stop here.
        if (value.Source() != ValueSource::Remote) return;
        text = value.StringValue();
        if (text.empty()) {
            DistributeArchive->Clear();
            Provider()->Log("Distribution config's text is null.", LogLevel::Warn);
            return;
        }
    } catch (const std::exception& e) {
        Provider()->Log(engine::Format("Get distribution failed.{0}", e.what()), LogLevel::Warn);
        return;
    }
    std::optional<DistributionConfig> parsed;
    try {
        auto json = engine::ParseJson(text);
        if (!json.is_null()) parsed = engine::FromJson<DistributionConfig>(json);
    } catch (const std::exception& e) {
        Provider()->Log("Parse json failed, content: " + text + ", error: " + e.what(), LogLevel::Warn);
        return;
    }
    if (!parsed) {
        DistributeArchive->Clear();
        return;
    }
    DistributeArchive->SetValue(*parsed);
    DistributeArchive->Save().Forget();
}

}  // namespace Plinthar::Experiment
