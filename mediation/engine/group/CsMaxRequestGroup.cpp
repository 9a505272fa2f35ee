/*
 * Loads the last usable unit first and then decides whether one unit with a higher floor is worth
 * a second request. The constructor looks up the floors in the request's global config; Run awaits
 * the default ad, compares the floors with its value and marks the ads with how the step went.
 * Once the default unit has loaded, the group delivers an ad whatever becomes of the step.
 */
#include "mediation/engine/group/CsMaxRequestGroup.h"

#include "mediation/engine/logic/IControllerLogic.h"

namespace Tarnwick::Core {

CsMaxRequestGroup::CsMaxRequestGroup(IControllerLogic* controllerLogic, std::vector<Api::AdParameterPtr> requests,
                                     const CancelTokenPtr& tokenSource)
    : BaseRequestGroup(controllerLogic, std::move(requests), tokenSource) {
    const auto floors = controllerLogic->ReqParam()->AdsGlobalConfig.CsIdValueMap();
    const auto& units = Requests();
    // Writing the bound as index + 1 keeps an empty list out of the loop, where size() - 1 would
    // wrap around.
    for (std::size_t index = 0; index + 1 < units.size(); ++index) {
        if (!units[index]) continue;
        auto found = floors.find(units[index]->SdkUnitId());
        _prefabValues[static_cast<int>(index)] = found == floors.end() ? 0 : found->second;
    }
}

void CsMaxRequestGroup::StartRequestGroup() { RunGuarded(&CsMaxRequestGroup::Run); }

// The shared_ptr parameter lives in the coroutine frame and keeps the group alive across each
// co_await.
engine::Task<> CsMaxRequestGroup::Run(std::shared_ptr<CsMaxRequestGroup> self) {
    const auto units = self->Requests();
    int defaultIndex = static_cast<int>(units.size()) - 1;
    while (defaultIndex >= 0 && !units[static_cast<std::size_t>(defaultIndex)]) --defaultIndex;
    if (defaultIndex < 0) {
        self->DispatchFailedResult(MediationError::ByEmptyGroup);
        co_return;
    }
    auto ad = co_await self->RequestAndWait(units[static_cast<std::size_t>(defaultIndex)]);
    if (!ad) {
        self->DispatchFailedResult(MediationError::ByPlatformLoadFailed);
        co_return;
    }
    if (self->IsCanceled()) {
        ad->ExtraData().MaxAdImpressionType4CsMax = MaxAdImpressionType4CsMax::NotUpwardBecauseTime;
        self->DispatchLoadResult(ad);
        co_return;
    }
    // The units run from the highest floor down, so the first one above the
    // default that beats the value is the nearest step up.
    int upward = -1;
    // With floors 9, 6 and 3 in units 0 to 2 and a default ad worth 4, index 2 is passed over and
    // index 1 is taken.
    for (int index = defaultIndex - 1; index >= 0; --index) {
        auto floor = self->_prefabValues.find(index);
        if (floor != self->_prefabValues.end() && units[static_cast<std::size_t>(index)] &&
            IsUpwardTarget(floor->second, ad->GetValue())) {
            upward = index;
            break;
        }
    }
    if (upward < 0) {
        ad->ExtraData().MaxAdImpressionType4CsMax = MaxAdImpressionType4CsMax::NotUpwardBecauseValue;
        self->DispatchLoadResult(ad);
        co_return;
    }
    ad->ExtraData().MaxAdImpressionType4CsMax = MaxAdImpressionType4CsMax::Upwarding;
    auto stepped = co_await self->RequestAndWait(units[static_cast<std::size_t>(upward)]);
    if (stepped) {
        stepped->ExtraData().MaxAdImpressionType4CsMax = MaxAdImpressionType4CsMax::UpwardSuccess;
        // The choice of the step rested on a floor, so the loaded values are compared again; on a
        // tie the first ad is delivered.
        self->DispatchLoadResult(stepped->GetValue() > ad->GetValue() ? stepped : ad);
        co_return;
    }
    // A step cut short by the cancellation did not fail on its own.
    if (!self->IsCanceled()) ad->ExtraData().MaxAdImpressionType4CsMax = MaxAdImpressionType4CsMax::UpwardFailure;
    self->DispatchLoadResult(ad);
}

}  // namespace Tarnwick::Core
