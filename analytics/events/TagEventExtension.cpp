/*
 * Starts the three player taggers in sequence from one coroutine, waiting first for the remote
 * configuration and then for analytics. Init launches the coroutine and returns at once, so the
 * outcome shows only in the status set at its end. The extension may be destroyed during a wait,
 * which is why a weak reference to alive_ is tested after each one.
 */
#include "analytics/events/TagEventExtension.h"

#include "analytics/events/FirstFetch.h"
#include "analytics/events/UserEcpmTagHandler.h"
#include "analytics/events/UserStrategyHandler.h"
#include "analytics/events/UserTagEventLogger.h"
#include "analytics/events/UserTrafficSourceTagHandler.h"
#include "analytics/remoteconfig/IRemoteConfig.h"
#include "core/analysis/IAnalysis.h"
#include "core/corvelle/Cv.h"
#include "core/runtime/GameContext.h"

namespace Corvelle::Analysis {

using Plinthar::GameServices::LogLevel;
using Plinthar::GameServices::Status;

TagEventExtension::TagEventExtension() : settings_(TagEventSetting::LoadSettings()) {
    // The log level has to be provided before the shared logger is taken on the next line.
    UserTagEventLogger::Provide(settings_->LogLevel());
    logger_ = UserTagEventLogger::Shared();
}

void TagEventExtension::Init() { Start().Forget(); }

engine::Task<> TagEventExtension::Start() {
    // Held in the coroutine's own frame, so it can still be read after the extension is gone; the
    // members cannot.
    std::weak_ptr<int> alive = alive_;
    try {
        logger_->Log("Start initializing....", LogLevel::Debug);
        auto* analysis = Plinthar::GameServices::GameContext::Resolve<IAnalysis>();
        // Listening first: events sent while the rules are fetched count.
        UserStrategyHandler::StartListeningEvents(analysis);
        auto* config = Core::Cv::Resolve<RemoteConfig::IRemoteConfig>();
        (void)co_await AwaitFetch(config, logger_);
        if (!alive.lock()) co_return;
        logger_->Log("远程配置更新完成", LogLevel::Debug);
        UserTrafficSourceTagHandler::StartHandle(analysis, config);
        std::int64_t firstOpenTime = 0;
        // A null analysis also gives null here, so the wait is skipped both without analytics and
        // with one that has no awaitable start.
        if (auto* awaitable = dynamic_cast<Plinthar::GameServices::IAwaitInit*>(analysis)) {
            (void)co_await awaitable->InitTask();
            if (!alive.lock()) co_return;
            logger_->Log("统计库初始化完成", LogLevel::Debug);
        }
        // Read only after the wait above. Without a profile the time stays 0 and is handed on as
        // such.
        if (analysis) {
            if (auto profile = analysis->GetUserProfile()) firstOpenTime = profile->firstOpenTime;
        }
        UserEcpmTagHandler::StartHandle(config, firstOpenTime);
        UserStrategyHandler::StartHandle(config, firstOpenTime);
        logger_->Log("Initialize completed", LogLevel::Debug);
    } catch (const std::exception& e) {
        logger_->Log(std::string(e.what()), LogLevel::Error);
        if (alive.lock()) SetStatus(Status::InitializeFailed);
        co_return;
    }
    SetStatus(Status::Initialized);
}

}  // namespace Corvelle::Analysis
