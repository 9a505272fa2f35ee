/*
 * Decides from a load's mode and unit list whether the win-rate extension runs, then relays each
 * unit event to it. The choice is made once, in the constructor, so a later change of mode or
 * units neither adds nor drops an extension. With nothing chosen the list stays empty and the
 * relay calls do nothing.
 */
#include "mediation/engine/logic/LogicExt.h"

#include <algorithm>

#include "mediation/engine/logic/BaseLogic.h"
#include "mediation/engine/logic/BiddingWinRateOptimization.h"
#include "mediation/engine/utils/Utils2.h"

namespace Tarnwick::Core {

using Tarnwick::Api::Platform;

bool FunctionSwitch::IsBiddingWinRateOptimizationOn(const BaseLogic& logic) {
    const auto mode = logic.ReqParam()->Controller.Concurrent();
    // Tested first, so the unit list is read only for the two cascade modes.
    if (mode != ConcurrentMode::CsV10 && mode != ConcurrentMode::CsV11) return false;
    const auto& units = logic.GetAdParameterList();
    // An empty list gives false, so a load without units gets no extension.
    return std::any_of(units.begin(), units.end(),
                       [](const Api::AdParameterPtr& unit) { return unit->Platform() == Platform::Facebook; });
}

LogicExt::LogicExt(const BaseLogic& logic) {
    // The check dereferences ReqParam() directly, so the logic must already hold its request
    // parameters here.
    if (FunctionSwitch::IsBiddingWinRateOptimizationOn(logic)) {
        _logicExtImpls.push_back(BiddingWinRateOptimization::Create(logic));
    }
}

void LogicExt::OnSingleAdRequest(const RequestPtr& request) {
    for (const auto& ext : _logicExtImpls) ext->OnSingleAdRequest(request);
}
void LogicExt::OnSingleAdBiddingSuccess(const MediationAdPtr& ad) {
    for (const auto& ext : _logicExtImpls) ext->OnSingleAdBiddingSuccess(ad);
}
void LogicExt::OnSingleAdBiddingFailure(const RequestPtr& request, const AdErrorPtr& error) {
    for (const auto& ext : _logicExtImpls) ext->OnSingleAdBiddingFailure(request, error);
}
void LogicExt::OnSingleAdLoaded(const MediationAdPtr& ad) {
    for (const auto& ext : _logicExtImpls) ext->OnSingleAdLoaded(ad);
}
void LogicExt::OnSingleAdFailToLoad(const RequestPtr& request, const AdErrorPtr& error) {
    for (const auto& ext : _logicExtImpls) ext->OnSingleAdFailToLoad(request, error);
}

void LogicExt::Dispose() {
    for (const auto& ext : _logicExtImpls) ext->Dispose();
}

}  // namespace Tarnwick::Core
