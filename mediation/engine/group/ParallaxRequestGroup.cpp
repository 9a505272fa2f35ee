/*
 * Runs a group's units side by side: each request gets its listeners, is started after an awaited
 * interval, and reports into a shared counter. When the counter is complete, one result goes out,
 * either the best ad or a failure.
 */
#include "mediation/engine/group/ParallaxRequestGroup.h"

#include "core/threading/SyncContextAwaiter.h"
#include "mediation/api/AdFinder.h"
#include "mediation/api/internal/TaskIntervalConfiguration.h"

namespace Tarnwick::Core {

void ParallaxRequestGroup::StartRequestGroup() { RunGuarded(&ParallaxRequestGroup::Run); }

// Taking `self` by value keeps the group alive while the coroutine is suspended.
engine::Task<> ParallaxRequestGroup::Run(std::shared_ptr<ParallaxRequestGroup> self) {
    const auto units = self->Requests();
    // Completions may be counted from any thread; the run goes on on the
    // main thread.
    auto remaining = std::make_shared<Plinthar::GameServices::CountOperation>(static_cast<int>(units.size()), true);
    auto loaded = std::make_shared<std::vector<MediationAdPtr>>();
    for (const auto& unit : units) {
        auto request = self->ToRequest(unit);
        request->OnAdLoadedEvent().Add([loaded](MediationAdPtr ad) { loaded->push_back(std::move(ad)); });
        // Attached before Start(), so a request that completes at once is still counted; a missed
        // completion would leave the await below waiting.
        request->OnCompletedEvent().Add([remaining] { remaining->Sync(); });
        co_await Api::TaskIntervalConfiguration::Interval4ParallaxRequest();
        request->Start();
    }
    co_await *remaining;
    if (loaded->empty()) {
        self->DispatchFailedResult(self->IsCanceled() ? MediationError::ByStopLoadInvalidated
                                                      : MediationError::ByAllPlatformFailed);
        co_return;
    }
    self->DispatchLoadResult(Aider::AdFinder::FindBestAd(*loaded));
}

}  // namespace Tarnwick::Core
