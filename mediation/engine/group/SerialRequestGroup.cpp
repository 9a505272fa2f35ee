/*
 * Tries the units one at a time and ends at the first that loads. Run awaits each request's
 * completion, while CancelWithSequence lowers a cut-off that Run reads between units.
 * `_currentSequence` is the index of the unit being tried, -1 before the first.
 */
#include "mediation/engine/group/SerialRequestGroup.h"

#include "core/threading/SyncContextAwaiter.h"

namespace Tarnwick::Core {

void SerialRequestGroup::StartRequestGroup() { RunGuarded(&SerialRequestGroup::Run); }

engine::Task<> SerialRequestGroup::Run(std::shared_ptr<SerialRequestGroup> self) {
    const auto units = self->Requests();
    for (std::size_t index = 0; index < units.size();) {
        ++self->_currentSequence;
        auto request = self->ToRequest(units[index]);
        auto loaded = std::make_shared<MediationAdPtr>();
        auto completed = std::make_shared<Plinthar::GameServices::CallbackOperation<>>();
        request->OnAdLoadedEvent().Add([loaded](MediationAdPtr ad) { *loaded = std::move(ad); });
        request->OnCompletedEvent().Add([completed] {
            // Lets the awaited operation be completed just once, even if the event fires again.
            if (!completed->IsCompleted()) completed->Callback();
        });
        request->Start();
        co_await *completed;
        // Tested before the cut-off, so an ad that did load is delivered even after a cancel.
        if (*loaded) {
            self->DispatchLoadResult(*loaded);
            co_return;
        }
        ++index;
        // `index` already names the next unit: with a cut-off of 2, the run ends after unit 1
        // fails.
        const bool cutOff = self->_targetSequence >= 0 && static_cast<int>(index) >= self->_targetSequence;
        if (index < units.size() && (self->IsCanceled() || cutOff)) {
            self->DispatchFailedResult(MediationError::ByCancelRequested);
            co_return;
        }
    }
    self->DispatchFailedResult(self->IsCanceled() ? MediationError::ByStopLoadInvalidated
                                                  : MediationError::ByAllPlatformFailed);
}

void SerialRequestGroup::CancelWithSequence(int targetSequence) {
    if (targetSequence < 0 || IsCanceled() || IsFinished()) return;
    if (_targetSequence >= 0 && targetSequence >= _targetSequence) return;
    _targetSequence = targetSequence;
    // With unit 1 running, a cut-off of 3 lets it go on, while a cut-off of 1 stops it.
    if (_currentSequence >= targetSequence) Stop();
}

}  // namespace Tarnwick::Core
