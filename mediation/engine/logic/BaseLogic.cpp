/*
 * Drives one load as a coroutine on the main thread: units become groups, the groups start
 * together, and their results are gathered into a single answer. Start launches Run, which wraps
 * RunSteps so that an exception also ends in Answer. While groups run, their events are passed on
 * to the logic's own listeners and to the extensions, and each loaded ad triggers a sequence check
 * on the serial groups. Stop only cancels and ends the timers; the answer still comes from the
 * coroutine.
 */
#include "mediation/engine/logic/BaseLogic.h"

#include <algorithm>
#include <optional>

#include "core/threading/MainThreadContext.h"
#include "core/threading/SyncContextAwaiter.h"
#include "engine/core/Debug.h"
#include "mediation/api/AdCacheHolder.h"
#include "mediation/api/AdFinder.h"
#include "mediation/engine/core/Mediation.h"
#include "mediation/engine/data/DataLayer.h"
#include "mediation/engine/group/GroupCore.h"
#include "mediation/engine/group/SerialRequestGroup.h"
#include "mediation/engine/log/L.h"
#include "mediation/engine/logic/LogicExt.h"
#include "mediation/engine/utils/Utils2.h"

namespace Tarnwick::Core {

using Plinthar::GameServices::MainThreadContext;
using Tarnwick::Api::Platform;

BaseLogic::~BaseLogic() = default;

// Offers the units to the generators in order, and a unit taken by one group is hidden from later
// generators. With units A, B and C, if the first generator makes a group of A and C, the second
// sees only B.
std::vector<std::shared_ptr<IRequestGroup>> BaseLogic::GenerateRequestGroups(
    const std::vector<RequestGroupGeneratorPtr>& requestGroupGenerators) {
    std::vector<std::shared_ptr<IRequestGroup>> groups;
    const auto reqParam = ReqParam();
    if (reqParam->Controller.ad.empty()) return groups;
    // A unit whose network has no started client, or whose client does not
    // serve the format, could only fail.
    std::vector<PlatformMedium> working;
    auto& mediation = Mediation::Instance();
    for (const auto& medium : reqParam->Controller.ad) {
        if (mediation.IsSupport(medium.Platform(), reqParam->AdFormat)) working.push_back(medium);
    }
    for (const auto& generator : requestGroupGenerators) {
        const auto matched = generator->FindMatchedPlatformMediums(working);
        auto group = generator->CreateRequestGroup(matched);
        // A generator that yields no usable group leaves its matched units in the pool for the
        // next one.
        if (!group || group->Requests().empty()) continue;
        OnAfterCreateRequestGroup(group);
        groups.push_back(group);
        std::erase_if(working, [&](const PlatformMedium& medium) {
            return std::find(matched.begin(), matched.end(), medium) != matched.end();
        });
    }
    return groups;
}

void BaseLogic::Start() {
    MainThreadContext::CheckMainThread();
    // shared_from_this needs an owning shared_ptr to exist already, otherwise it throws. The
    // coroutine keeps its own reference, so the logic outlives a caller that drops it during the
    // load.
    Run(shared_from_this()).Forget();
}

void BaseLogic::Stop() {
    MainThreadContext::CheckMainThread();
    CancelTokenSource->Cancel();
    // A stopped load has no bids left to decide; its timers end now rather
    // than with the last owner of the logic.
    if (_logicExt) _logicExt->Dispose();
}

engine::Task<> BaseLogic::Run(std::shared_ptr<BaseLogic> self) {
    std::exception_ptr failure;
    try {
        co_await self->RunSteps();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // The session and the full-screen loader wait for an answer, so a
        // failing step still ends the load.
        engine::Debug::LogException(failure);
        self->Answer(SessionResult::WithFailed(MediationError::ByAllPlatformFailed, self->ReqParam()));
    }
}

// The order matters: the unit list is filled before the extensions are built from it, and every
// handler is attached before its group starts.
engine::Task<> BaseLogic::RunSteps() {
    const auto reqParam = ReqParam();
    OnBeforeCreateRequestGroups();
    _requestGroups = GenerateRequestGroups(ProvideRequestGroupGenerators());
    _adParameters.clear();
    for (const auto& group : _requestGroups) {
        for (const auto& adParam : group->Requests()) _adParameters.push_back(adParam);
    }

    // The floor price is looked up only for this mode and only when an AppLovin unit made it into
    // a group; otherwise FloorPrice keeps the value it came with.
    if (Utils2::IsCsV10Plus(reqParam->Controller.Concurrent()) &&
        std::any_of(_adParameters.begin(), _adParameters.end(),
                    [](const auto& adParam) { return adParam->Platform() == Platform::Applovin; })) {
        reqParam->FloorPrice = co_await DataLayer::GetInstance().FindHighestValueAdFillRecordFromRecent20Async(
            reqParam->AdFormat);
    }
    // The extensions read the units and the floor price, so they come now.
    _logicExt = std::make_shared<LogicExt>(*this);
    Aider::AdCacheHolder::GetInstance(reqParam->AdFormat)->NotifyBeforeStartRequestGroups(reqParam, _adParameters);
    AdsLogEventHandler->NotifyBeforeStartRequestGroups(_requestGroups);

    const auto groupCount = _requestGroups.size();
    auto remaining = std::make_shared<Plinthar::GameServices::CountOperation>(static_cast<int>(groupCount), true);
    // One slot per group, so results are later read in group order, whichever group finishes
    // first. The slots and the counter are shared because the handlers may outlive this
    // coroutine's frame.
    auto results = std::make_shared<std::vector<std::optional<GroupResult>>>(groupCount);
    // The logic owns the groups and the groups own these handlers, so a strong reference here
    // would form a cycle.
    std::weak_ptr<BaseLogic> weak = weak_from_this();
    for (std::size_t index = 0; index < groupCount; ++index) {
        auto& group = _requestGroups[index];
        group->OnSingleRequestEvent().Add([weak](RequestPtr request) {
            auto self = weak.lock();
            if (!self) return;
            self->_onSingleRequestEvent.Invoke(request);
            self->_logicExt->OnSingleAdRequest(request);
        });
        group->OnSingleBiddingSuccessEvent().Add([weak](MediationAdPtr ad) {
            if (auto self = weak.lock()) self->_logicExt->OnSingleAdBiddingSuccess(ad);
        });
        group->OnSingleBiddingFailureEvent().Add([weak](RequestPtr request, AdErrorPtr error) {
            if (auto self = weak.lock()) self->_logicExt->OnSingleAdBiddingFailure(request, error);
        });
        group->OnSingleFailToLoadEvent().Add([weak](RequestPtr request, AdErrorPtr error) {
            if (auto self = weak.lock()) self->_logicExt->OnSingleAdFailToLoad(request, error);
        });
        group->OnRawAdLoadedEvent().Add([weak](MediationAdPtr ad) {
            if (auto self = weak.lock()) self->_onRawSingleLoadedEvent.Invoke(std::move(ad));
        });
        group->OnSingleLoadedEvent().Add([weak](MediationAdPtr ad) {
            auto self = weak.lock();
            if (!self) return;
            // Listeners hear of the ad first, then the extensions; only then may the ad shorten
            // the serial groups.
            self->_onSingleLoadedEvent.Invoke(ad);
            self->_logicExt->OnSingleAdLoaded(ad);
            self->TryCheckSequence(ad);
        });
        group->OnResultEvent().Add([results, remaining, index](GroupResult result) {
            // A repeated report is dropped. With two groups, counting the first one twice would
            // end the wait while the second is still running.
            if ((*results)[index]) return;
            (*results)[index] = std::move(result);
            remaining->Sync();
        });
        group->Start();
    }
    co_await *remaining;

    std::vector<GroupResult> delivered;
    for (const auto& result : *results) {
        if (result) delivered.push_back(*result);
    }
    // The best ad is looked for before the stop is considered, so a stopped load still succeeds if
    // a group delivered an ad.
    if (auto ad = Aider::AdFinder::FindBestAd(delivered)) {
        Answer(SessionResult::WithSuccess(ad));
        co_return;
    }
    MediationError code = MediationError::ByAllPlatformFailed;
    // No groups also means that no unit was supported or matched by a generator. This case is
    // tested first, so it wins over a stop.
    if (groupCount == 0) {
        code = MediationError::ByEmptyAdConfig;
    } else if (CancelTokenSource->IsCancelled()) {
        code = MediationError::ByStopLoadInvalidated;
    }
    Answer(SessionResult::WithFailed(code, reqParam));
}

void BaseLogic::Answer(const SessionResult& result) {
    // One answer per start, even when a listener of the first one throws.
    if (_answered) return;
    // Set before the listeners run, so an answer requested from inside a listener is ignored. It
    // is not reset, so one logic object serves one load.
    _answered = true;
    if (_logicExt) _logicExt->Dispose();
    _onResultEvent.Invoke(result);
}

// The ad may come from any group: a bid loaded in one can shorten the waterfall of another. Groups
// that are not serial are passed over.
void BaseLogic::TryCheckSequence(const MediationAdPtr& ad) {
    for (const auto& group : _requestGroups) {
        if (auto* serial = dynamic_cast<SerialRequestGroup*>(group.get())) CheckSequence(*serial, ad);
    }
}

void BaseLogic::CheckSequence(SerialRequestGroup& group, const MediationAdPtr& ad) {
    if (group.Requests().empty() || group.IsFinished()) return;
    // The position is worked out against the full configured unit list, not the filtered one the
    // groups were made from.
    const auto position = GroupCore::FindTargetPosition(ReqParam()->Controller.ad, group, ad);
    group.CancelWithSequence(position);
}

}  // namespace Tarnwick::Core
