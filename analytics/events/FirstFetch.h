#pragma once
#include <exception>
#include <memory>
#include <string>

#include "analytics/remoteconfig/IRemoteConfig.h"
#include "core/logging/ILogger.h"
#include "engine/tasks/Task.h"

namespace Corvelle::Analysis {

// The event extensions read their rules once the remote configuration's
// fetch has ended. No configuration, or a fetch that throws, counts as a
// failed fetch; the throw is logged to the extension's logger.
inline engine::Task<RemoteConfig::FetchResult> AwaitFetch(RemoteConfig::IRemoteConfig* config,
                                                          std::shared_ptr<Plinthar::GameServices::ILogger> logger) {
    if (!config) co_return RemoteConfig::FetchResult::Failure;
    try {
        co_return co_await config->GetFetchResultAsync(RemoteConfig::RemoteSource::Firebase);
    } catch (const std::exception& e) {
        logger->Log(std::string("Fetch failed: ") + e.what(), Plinthar::GameServices::LogLevel::Error);
    }
    co_return RemoteConfig::FetchResult::Failure;
}

}  // namespace Corvelle::Analysis
