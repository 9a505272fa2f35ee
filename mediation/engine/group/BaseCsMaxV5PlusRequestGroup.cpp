/*
 * Runs one cascade over an ordered list of units, whose last entry is the default unit. Run asks
 * for a first unit, falls back to the default if that brings nothing, then passes the ad through
 * Upward and Downward, each of which returns the best ad it knows. All requests go through
 * SendRequest, which records the units asked and sorts the fills into cached and ignored ones;
 * Downward decides by those lists when to stop. Every path of Run ends in one dispatched result.
 */
#include "mediation/engine/group/BaseCsMaxV5PlusRequestGroup.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "mediation/api/AdCacheHolder.h"
#include "mediation/engine/database/DatabaseHandler.h"
#include "mediation/engine/group/CsMaxRequestGroup.h"
#include "mediation/engine/logic/IControllerLogic.h"
#include "mediation/engine/utils/Extensions.h"

namespace Tarnwick::Core {

using Tarnwick::Api::AdFormat;
using Tarnwick::Api::Platform;

// DefaultAdParameter is read from the member _requests, so _requests must stay declared before it:
// members are initialised in the order of declaration.
BaseCsMaxV5PlusRequestGroup::BaseCsMaxV5PlusRequestGroup(IControllerLogic* controllerLogic,
                                                         std::vector<Api::AdParameterPtr> requests,
                                                         const CancelTokenPtr& tokenSource, int maxUpwardTimes)
    : BaseRequestGroup(controllerLogic, requests, tokenSource),
      _maxUpwardTimes(maxUpwardTimes),
      _requests(std::move(requests)),
      DefaultAdParameter(_requests.empty() ? nullptr : _requests.back()),
      ReqParam(controllerLogic->ReqParam()) {
    // One entry for each unit, in the order of _requests, because FloorOf uses the same index for
    // both. A unit without a configured floor gets 0.
    const auto floors = ReqParam->AdsGlobalConfig.CsIdValueMap();
    for (const auto& unit : _requests) {
        auto found = floors.find(unit->SdkUnitId());
        _prefabValues.emplace_back(unit->SdkUnitId(), found == floors.end() ? 0 : found->second);
    }
}

void BaseCsMaxV5PlusRequestGroup::StartRequestGroup() { RunGuarded(&BaseCsMaxV5PlusRequestGroup::Run); }

engine::Task<> BaseCsMaxV5PlusRequestGroup::Run(std::shared_ptr<BaseCsMaxV5PlusRequestGroup> self) {
    self->_requestedAdParams.clear();
    self->_loadedAd.clear();
    self->_ignoredLoadedAd.clear();
    auto first = co_await self->FindFirstRequestAdParameterImpl();
    if (!first) first = self->DefaultAdParameter;
    auto ad = co_await self->SendRequest(first);
    if (!ad) {
        // When the first unit was already the default there is nothing left to try, and the group
        // fails.
        if (first != self->DefaultAdParameter) ad = co_await self->SendRequest(self->DefaultAdParameter);
        if (!ad) {
            self->DispatchFailedResult(MediationError::ByPlatformLoadFailed);
            co_return;
        }
    }
    // An ad that arrived before the cancellation was noticed is still delivered; only the further
    // steps are skipped.
    if (self->IsCanceled()) {
        self->DispatchLoadResult(ad);
        co_return;
    }
    ad = co_await self->Upward(ad);
    ad = co_await self->Downward(ad);
    self->DispatchLoadResult(ad);
}

// Null stands for a missing unit, one already asked in this run, or a request that ended without
// an ad. Callers treat the three alike.
engine::Task<MediationAdPtr> BaseCsMaxV5PlusRequestGroup::SendRequest(Api::AdParameterPtr unit) {
    if (!unit || std::find(_requestedAdParams.begin(), _requestedAdParams.end(), unit) != _requestedAdParams.end()) {
        co_return nullptr;
    }
    _requestedAdParams.push_back(unit);
    const auto n = static_cast<int>(_requestedAdParams.size());
    // The prefix tells how the cascade got here, the suffix counts. The default asked first gives
    // 0_0 and the next unit 0_1. Another unit first gives 1_0, then the default second gives 2_0
    // and a later unit 2_1. The first step down gives 3_1.
    if (unit->DownwardTimes > 0) {
        unit->RequestType = engine::Format("3_{0}", unit->DownwardTimes);
    } else if (_requestedAdParams[0] == DefaultAdParameter) {
        unit->RequestType = engine::Format("0_{0}", n - 1);
    } else if (n >= 2 && _requestedAdParams[1] == DefaultAdParameter) {
        unit->RequestType = engine::Format("2_{0}", n - 2);
    } else {
        unit->RequestType = engine::Format("1_{0}", n - 1);
    }
    const bool reward = ReqParam->AdFormat == AdFormat::Reward;
    // The group's listeners (the loader among them) have put the ad in the
    // cache by now; a rewarded ad left out of it does not fill the cache.
    co_return co_await RequestAndWait(unit, [this, reward](const MediationAdPtr& ad) {
        if (reward && !Aider::AdCacheHolder::Contains(ad)) {
            _ignoredLoadedAd.push_back(ad);
        } else {
            _loadedAd.push_back(ad);
        }
    });
}

int BaseCsMaxV5PlusRequestGroup::IndexOfUnitId(const std::string& unitId) const {
    // From the end, so of two units with the same id the later one is found.
    for (auto index = _requests.size(); index-- > 0;) {
        if (_requests[index]->SdkUnitId() == unitId) return static_cast<int>(index);
    }
    return -1;
}

double BaseCsMaxV5PlusRequestGroup::FloorOf(std::size_t index) const { return _prefabValues[index].second; }

// Climbs from the ad's own unit towards index 0 and takes the nearest unit that IsUpwardTarget
// accepts for the value in hand. An ad whose unit is not in the list has index -1, so the scan
// finds no target and the ad is returned unchanged.
engine::Task<MediationAdPtr> BaseCsMaxV5PlusRequestGroup::Upward(MediationAdPtr ad) {
    int steps = 0;
    while (true) {
        const auto own = ad->AdParam() ? IndexOfUnitId(ad->AdParam()->SdkUnitId()) : -1;
        Api::AdParameterPtr target;
        // Only the units above the ad's own: its own was just requested.
        for (int index = own - 1; index >= 0; --index) {
            if (CsMaxRequestGroup::IsUpwardTarget(FloorOf(static_cast<std::size_t>(index)), ad->GetValue())) {
                target = _requests[static_cast<std::size_t>(index)];
                break;
            }
        }
        if (!target) co_return ad;
        ++steps;
        auto stepped = co_await SendRequest(target);
        // A step that fails or brings no higher value ends the climb with the earlier ad. Its fill
        // still counts in the lists that Downward reads.
        if (!stepped || stepped->GetValue() <= ad->GetValue()) co_return ad;
        ad = stepped;
        _onUpwardSuccessEvent.Invoke();
        if (steps >= _maxUpwardTimes || IsCanceled()) co_return ad;
    }
}

engine::Task<MediationAdPtr> BaseCsMaxV5PlusRequestGroup::Downward(MediationAdPtr ad) {
    if (ReqParam->AdFormat != AdFormat::Reward || _loadedAd.size() >= 2) co_return ad;
    const auto lowest =
        Extensions::MinBy(_requestedAdParams, [](const Api::AdParameterPtr& unit) { return unit->AdStep; });
    if (!lowest) co_return ad;
    const auto position = std::find(_requests.begin(), _requests.end(), *lowest);
    // Starts just below the requested unit with the smallest AdStep. If that unit is not in the
    // list, the start lies past the end and the loop does not run.
    const auto start = static_cast<std::size_t>(position - _requests.begin()) + 1;
    // On equal values the ad in hand stays.
    const auto keepBetter = [&ad](const MediationAdPtr& other) {
        if (other && other->GetValue() > ad->GetValue()) ad = other;
    };
    for (auto index = start; index < _requests.size(); ++index) {
        // No new request on a cancelled group: it would fail at once.
        if (IsCanceled()) co_return ad;
        const auto& unit = _requests[index];
        // Set before the request, because SendRequest builds the RequestType from it.
        unit->DownwardTimes = static_cast<int>(index - start) + 1;
        keepBetter(co_await SendRequest(unit));
        // Each ignored fill allows one more step. With none the loop stops after step 2 (2 - 0 >
        // 1); with one it goes on after step 2 (2 - 1 = 1) and stops after step 3.
        if (_loadedAd.size() >= 2 || unit->DownwardTimes - static_cast<int>(_ignoredLoadedAd.size()) > 1) break;
    }
    // The default unit is a last try for the second ad. If the cascade has already asked it,
    // SendRequest returns null and the ad stays.
    if (_loadedAd.size() < 2 && !IsCanceled()) keepBetter(co_await SendRequest(DefaultAdParameter));
    co_return ad;
}

engine::Task<Api::AdParameterPtr> BaseCsMaxV5PlusRequestGroup::FindOptimizedAdParameter() {
    const int latest = ReqParam->AdFormat == AdFormat::Reward ? 5 : 3;
    const auto records =
        co_await DatabaseHandler::GetInstance().QueryLatestNFillRecordWithPlatformDescAsync(ReqParam->AdFormat, latest,
                                                                                          Platform::Applovin);
    // The records come highest value first, so a match is the best recent fill whose unit is still
    // in the list. If the 3.0 record's unit is gone and the 2.0 record's is present, the latter is
    // chosen.
    for (const auto& record : records) {
        const auto index = IndexOfUnitId(record.UnitId);
        if (index >= 0) co_return _requests[static_cast<std::size_t>(index)];
    }
    co_return DefaultAdParameter;
}

}  // namespace Tarnwick::Core
