/*
 * Runs the Firebase Remote Config SDK behind the service interface. InitializeAsync registers the
 * service, brings Firebase up, sets defaults and cache settings, then goes through FetchDataAsync
 * and FetchComplete, which settle FetchTaskCompletionSource; its first result stands. Later
 * updates arrive through a listener and lead to an activation and OnConfigChangedEvent. The
 * coroutines hold the service by shared_ptr and look at detached_ again after waits, so a detached
 * one does not carry on with the work.
 */
#include "analytics/remoteconfig/FirebaseService.h"

#include <algorithm>
#include <map>

#include "analytics/remoteconfig/RemoteConfigModule.h"
#include "core/corvelle/Cv.h"
#include "core/corvelle/FirebaseUtil.h"
#include "core/threading/MainThreadContext.h"
#include "engine/core/Format.h"

namespace Corvelle::RemoteConfig::Service {

using Plinthar::GameServices::InitResult;
using Plinthar::GameServices::LogLevel;
using Plinthar::GameServices::MainThreadContext;
using Plinthar::GameServices::Status;
using platform::sdk::RemoteConfigSdk;

namespace {

// Dates as the invariant culture writes them.
std::string Invariant(const engine::DateTime& time) { return time.ToString("MM/dd/yyyy HH:mm:ss"); }

// Negative spans become 0, since a value like -5 has no defined cast from double to an unsigned
// type; 1500.7 ms becomes 1500.
std::uint64_t WholeMilliseconds(engine::TimeSpan span) {
    return static_cast<std::uint64_t>(std::max(0.0, span.TotalMilliseconds()));
}

}  // namespace

bool FirebaseService::Enable() const { return MainModule() && MainModule()->PackageSettings().FirebaseEnable; }

// shared_from_this needs the service to be owned by a shared_ptr already.
void FirebaseService::OnInitializing(RemoteConfigModule*) { InitializeAsync(shared_from_this()).Forget(); }

// The level is tested as a bit mask, so Debug counts when its bit is set beside others.
bool FirebaseService::LogsDebug() {
    auto logger = MainModule()->Logger();
    return logger && (static_cast<int>(logger->LogLevel()) & static_cast<int>(LogLevel::Debug)) != 0;
}

engine::Task<> FirebaseService::InitializeAsync(std::shared_ptr<FirebaseService> self) {
    // Every awaiter of the fetch result waits on this road, so whatever goes
    // wrong on it still ends the fetch, with Failure.
    try {
        auto* module = self->MainModule();
        module->Register(RemoteSource::Firebase, self.get());
        auto result = co_await Core::FirebaseUtil::Instance().Initialize();
        if (self->detached_) co_return;
        if (result == InitResult::Failure) {
            self->SetStatus(Status::InitializeFailed);
            self->FetchTaskCompletionSource.TrySetResult(FetchResult::Failure);
            co_return;
        }
        // Started here and awaited after the settings are applied, so the two can overlap.
        self->DefaultValueTask = self->SetDefaultValueTask();
        // Initialized does not mean fetched: the fetch outcome goes through
        // FetchTaskCompletionSource, and an exception further down turns the status to
        // InitializeFailed.
        self->SetStatus(Status::Initialized);
        const auto& settings = module->PackageSettings();
        platform::sdk::ConfigSettings configSettings;
        configSettings.FetchTimeoutInMilliseconds = WholeMilliseconds(settings.DefaultTimeoutTimeSpan());
        configSettings.MinimumFetchIntervalInMilliseconds = WholeMilliseconds(settings.CacheExpirationTimeSpan());
        // Removed first, so the handler is attached once.
        if (self->updateListener_ != 0) RemoteConfigSdk::RemoveOnConfigUpdateListener(self->updateListener_);
        // A weak pointer, so the SDK's hold on the listener does not keep the service alive.
        std::weak_ptr<FirebaseService> weak = self;
        self->updateListener_ = RemoteConfigSdk::AddOnConfigUpdateListener([weak](const auto& args) {
            if (auto service = weak.lock()) service->OnConfigUpdate(args);
        });
        co_await RemoteConfigSdk::SetConfigSettingsAsync(configSettings);
        // An SDK task may resume on another thread; what follows is brought back to the main one.
        if (!MainThreadContext::IsMainThread()) co_await MainThreadContext::WaitForMainThread();
        co_await self->DefaultValueTask;
        if (!MainThreadContext::IsMainThread()) co_await MainThreadContext::WaitForMainThread();
        if (self->detached_) co_return;
        co_await FetchDataAsync(self, settings.CacheExpirationTimeSpan());
    } catch (const std::exception& e) {
        if (!self->detached_) {
            self->Log(e.what(), LogLevel::Error);
            self->SetStatus(Status::InitializeFailed);
        }
        self->FetchTaskCompletionSource.TrySetResult(FetchResult::Failure);
    }
}

// An empty list gives a finished task, so the caller can await it without a check. Of two entries
// with one key the last is used.
engine::Task<> FirebaseService::SetDefaultValueTask() {
    const auto& list = MainModule()->PackageSettings().ConfigList;
    if (list.empty()) return engine::Task<>::CompletedTask();
    std::map<std::string, platform::sdk::DefaultValue> defaults;
    for (const auto& entry : list) defaults.insert_or_assign(entry.Key, entry.Value());
    return RemoteConfigSdk::SetDefaultsAsync(defaults);
}

engine::Task<> FirebaseService::FetchDataAsync(std::shared_ptr<FirebaseService> self, engine::TimeSpan cacheExpiration) {
    // A zero expiration makes cached values count as stale, so with both debug switches on the
    // fetch goes to the server.
    if (Core::Cv::IsInnerDebug() && self->MainModule()->PackageSettings().Debug()) cacheExpiration = engine::TimeSpan::Zero();
    if (self->LogsDebug()) self->Log("Fetching CacheExpiration " + cacheExpiration.ToString(), LogLevel::Debug);
    auto fetch = RemoteConfigSdk::FetchAsync(cacheExpiration);
    try {
        co_await fetch;
    } catch (...) {
        // Read back from the task below, as the fetch's outcome.
    }
    if (!MainThreadContext::IsMainThread()) co_await MainThreadContext::WaitForMainThread();
    if (self->detached_) co_return;
    co_await FetchComplete(self, fetch);
}

// The task's state chooses the log line and nothing more. The outcome for awaiters is decided by
// the SDK's LastFetchStatus, and missing info counts as Failure.
engine::Task<> FirebaseService::FetchComplete(std::shared_ptr<FirebaseService> self, engine::Task<> fetchTask) {
    if (fetchTask.IsCanceled()) {
        self->Log("Fetch canceled.");
    } else if (fetchTask.IsFaulted()) {
        self->Log("Fetch encountered an error.");
    } else {
        self->Log("Fetch completed successfully!");
    }
    std::optional<platform::sdk::ConfigInfo> info;
    try {
        info = RemoteConfigSdk::Info();
    } catch (const std::exception& e) {
        self->Log(std::string("Get [ConfigInfo] 异常:") + e.what() + " ", LogLevel::Error);
        self->FetchTaskCompletionSource.TrySetResult(FetchResult::Failure);
        co_return;
    }
    if (!info) {
        self->FetchTaskCompletionSource.TrySetResult(FetchResult::Failure);
        co_return;
    }
    using platform::sdk::FetchFailureReason;
    using platform::sdk::LastFetchStatus;
    switch (info->LastFetchStatus) {
        case LastFetchStatus::Success: {
            // Fetched values are not served until activated, so Success is announced after this;
            // an awaiter can then read the new values at once.
            co_await RemoteConfigSdk::ActivateAsync();
            if (!MainThreadContext::IsMainThread()) co_await MainThreadContext::WaitForMainThread();
            if (self->detached_) co_return;
            self->Log("Remote data loaded and ready (last fetch time " + Invariant(info->FetchTime) + ").");
            if (self->LogsDebug()) {
                for (const auto& [key, value] : RemoteConfigSdk::AllValues()) {
                    self->Log(engine::Format("[{0}]{1}:{2}", ToString(RemoteSource::Firebase), key, value.StringValue()),
                              LogLevel::Debug);
                }
            }
            self->FetchTaskCompletionSource.TrySetResult(FetchResult::Success);
            co_return;
        }
        case LastFetchStatus::Failure:
            // Other reasons add no log line here and still end in Failure below.
            if (info->LastFetchFailureReason == FetchFailureReason::Throttled) {
                self->Log("Fetch throttled until " + Invariant(info->ThrottledEndTime));
            } else if (info->LastFetchFailureReason == FetchFailureReason::Error) {
                self->Log("Fetch failed for unknown reason");
            }
            break;
        case LastFetchStatus::Pending:
            self->Log("Latest Fetch call still pending.");
            break;
    }
    // Reached by Failure and Pending, so awaiters are released even while the SDK is still busy.
    self->FetchTaskCompletionSource.TrySetResult(FetchResult::Failure);
}

void FirebaseService::OnConfigUpdate(const platform::sdk::ConfigUpdateEventArgs& args) {
    // The listener may call from the SDK's own thread.
    std::weak_ptr<FirebaseService> weak = weak_from_this();
    // The error is copied into the closure because args may be gone by the time the posted call
    // runs.
    MainThreadContext::Post([weak, error = args.Error] {
        auto self = weak.lock();
        if (!self || self->detached_) return;
        if (error != platform::sdk::RemoteConfigError::None) {
            self->Log(engine::Format("Error occurred while listening: {0}", platform::sdk::ToString(error)), LogLevel::Error);
            return;
        }
        // Before the first fetch has ended its activation picks the update up.
        if (self->FetchTaskCompletionSource.IsCompleted()) ActivateAndAnnounce(self).Forget();
    });
}

// Handlers run on the main thread and after the activation, so what they read is already the
// updated set.
engine::Task<> FirebaseService::ActivateAndAnnounce(std::shared_ptr<FirebaseService> self) {
    co_await RemoteConfigSdk::ActivateAsync();
    if (!MainThreadContext::IsMainThread()) co_await MainThreadContext::WaitForMainThread();
    if (self->detached_) co_return;
    self->OnConfigChangedEvent.Invoke();
}

// StaticValue is the SDK's answer for a key with neither a remote nor a default value, so it maps
// to None. A source outside the three throws.
Model::ConfigValue FirebaseService::OnGetConfigValue(const std::string& key) {
    auto value = RemoteConfigSdk::GetValue(key);
    switch (value.Source) {
        case platform::sdk::RemoteValueSource::StaticValue: return Model::ConfigValue(value.ByteValue, ValueSource::None);
        case platform::sdk::RemoteValueSource::RemoteValue: return Model::ConfigValue(value.ByteValue, ValueSource::Remote);
        case platform::sdk::RemoteValueSource::DefaultValue: return Model::ConfigValue(value.ByteValue, ValueSource::Local);
    }
    throw std::out_of_range("Source");
}

}  // namespace Corvelle::RemoteConfig::Service
