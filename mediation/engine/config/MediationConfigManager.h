#pragma once
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/tasks/Task.h"
#include "mediation/engine/config/Response.h"

namespace Tarnwick::Core {

// The server configuration: downloaded for the next start and kept as the
// cache file "_cache_m", read and written on worker threads under one
// reader-writer lock.
class MediationConfigManager {
public:
    static constexpr std::int64_t IntervalTime = 1800000;  // 30 minutes
    static constexpr long DefaultTimeoutMs = 30000;
    // The download's time-out; tests shorten it.
    static long TimeoutMs() { return _timeoutMs.load(); }
    static void SetTimeoutMs(long milliseconds) { _timeoutMs.store(milliseconds); }

    // The cached configuration; none when there is no cache or it does not
    // read (which is reported as "lib_ad_cached_config_parse_fail").
    static engine::Task<std::optional<ResponseData>> GetCachedConfig();
    // Downloads the configuration and, when it is valid, replaces the cache
    // with the answer as it came. Fails with the reason otherwise, and the
    // cache stays as it was.
    static engine::Task<std::optional<ResponseData>> RefreshControllerFromServer();
    // Not while a download runs; else once the interval has passed since
    // the last good one.
    static bool ShouldRefresh();

    // Checks a downloaded text and gives its data; throws the failure's
    // message: "Response content is null", "Response parse failed!",
    // "Error happened!errno:N" or "Response data invalid!".
    static ResponseData CheckResponse(const std::string& text, const std::string& appId);

    static std::int64_t LastRefreshTime() { return _lastRefreshTime.load(); }
    static bool Refreshing() { return _refreshing.load(); }
    // A new run.
    static void Reset();

private:
    static inline std::atomic<std::int64_t> _lastRefreshTime{0};
    static inline std::atomic<bool> _refreshing{false};
    static inline std::atomic<long> _timeoutMs{DefaultTimeoutMs};
};

}  // namespace Tarnwick::Core
