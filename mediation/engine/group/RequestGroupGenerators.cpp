/*
 * Turns configured mediums into request groups. FindMatchedPlatformMediums filters by the
 * subclass's rule; CreateRequestGroup orders the mediums it is given, converts them to ad
 * parameters and hands those to the subclass's MakeGroup. The subclasses differ in the rule, the
 * order and the type of group they make, while the controller logic and cancel token of the
 * generator are passed on to its groups.
 */
#include "mediation/engine/group/RequestGroupGenerators.h"

#include <algorithm>

#include "mediation/bridge/platforms/IPlatformClient.h"
#include "mediation/engine/core/Mediation.h"
#include "mediation/engine/group/CsMaxRequestGroup.h"
#include "mediation/engine/group/CsMaxV5RequestGroup.h"
#include "mediation/engine/group/CsMaxV7RequestGroup.h"
#include "mediation/engine/group/CsV10RequestGroup.h"
#include "mediation/engine/group/GroupCore.h"
#include "mediation/engine/group/ParallaxRequestGroup.h"
#include "mediation/engine/group/SerialRequestGroup.h"
#include "mediation/engine/logic/IControllerLogic.h"

namespace Tarnwick::Core {

using Tarnwick::Api::Platform;

std::vector<PlatformMedium> BaseRequestGroupGenerator::FindMatchedPlatformMediums(
    const std::vector<PlatformMedium>& platformMediums) {
    std::vector<PlatformMedium> matched;
    for (const auto& medium : platformMediums) {
        // Input order and duplicates are kept.
        if (IsMatched(medium)) matched.push_back(medium);
    }
    return matched;
}

// IsMatched is not applied again here, so mediums of other platforms passed in would end up in the
// group. Pass the result of FindMatchedPlatformMediums.
std::shared_ptr<IRequestGroup> BaseRequestGroupGenerator::CreateRequestGroup(
    const std::vector<PlatformMedium>& platformMediums) {
    // Ordering comes before conversion because it works on the mediums' configured values; the
    // units then keep that order.
    auto units = PlatformMediums2AdParameters(ControllerLogic->ReqParam(), OrderMediums(platformMediums));
    // MakeGroup is not reached with an empty list, and the caller has to handle the null result.
    if (units.empty()) return nullptr;
    return MakeGroup(std::move(units));
}

std::vector<Api::AdParameterPtr> BaseRequestGroupGenerator::PlatformMediums2AdParameters(
    const Api::RequestParameterPtr& reqParam, const std::vector<PlatformMedium>& mediums) {
    std::vector<Api::AdParameterPtr> units;
    auto& mediation = Mediation::Instance();
    for (const auto& medium : mediums) {
        // The clients live for the process in the mediation's table.
        auto* client = mediation.GetPlatformClient(medium.Platform()).get();
        std::string unitId = medium.placement_id;
        // A medium without a client keeps its configured id even in test mode, as there is nobody
        // to ask for a test one. The medium itself is passed on unchanged below. `reqParam` is
        // read only in this case, so it must not be null then.
        if (mediation.TestMode() && client) unitId = client->GetTestUnitId(reqParam->AdFormat, medium.placement_id);
        units.push_back(std::make_shared<Api::AdParameter>(client, std::move(unitId), medium));
    }
    return units;
}

// The serial group tries its units in list order, so this sort decides which is asked first: eCPMs
// 2, 8, 5 are tried as 8, 5, 2.
std::vector<PlatformMedium> SerialRequestGroupGenerator::OrderMediums(std::vector<PlatformMedium> mediums) const {
    return GroupCore::SortByPriority4Serial(mediums);
}

std::shared_ptr<IRequestGroup> SerialRequestGroupGenerator::MakeGroup(std::vector<Api::AdParameterPtr> units) {
    return std::make_shared<SerialRequestGroup>(ControllerLogic, std::move(units), CancelTokenSource);
}

// The default rule holds until SetGroupMatchRule replaces it; setting an empty function makes the
// generator match nothing.
ParallelRequestGroupGenerator::ParallelRequestGroupGenerator(IControllerLogic* controllerLogic,
                                                             CancelTokenPtr tokenSource)
    : BaseRequestGroupGenerator(controllerLogic, std::move(tokenSource)),
      _groupMatchRule([](const PlatformMedium& medium) { return medium.Platform() == Platform::Facebook; }) {}

std::shared_ptr<IRequestGroup> ParallelRequestGroupGenerator::MakeGroup(std::vector<Api::AdParameterPtr> units) {
    return std::make_shared<ParallaxRequestGroup>(ControllerLogic, std::move(units), CancelTokenSource);
}

// An empty platform list matches nothing.
bool PlatformsRequestGroupGenerator::IsMatched(const PlatformMedium& medium) const {
    return std::find(_platforms.begin(), _platforms.end(), medium.Platform()) != _platforms.end();
}

// Gives the same kind of group as ParallelRequestGroupGenerator; only the rule for claiming units
// differs.
std::shared_ptr<IRequestGroup> CsV10AdxRequestGroupGenerator::MakeGroup(std::vector<Api::AdParameterPtr> units) {
    return std::make_shared<ParallaxRequestGroup>(ControllerLogic, std::move(units), CancelTokenSource);
}

std::shared_ptr<IRequestGroup> CsMaxRequestGroupGenerator::MakeGroup(std::vector<Api::AdParameterPtr> units) {
    return std::make_shared<CsMaxRequestGroup>(ControllerLogic, std::move(units), CancelTokenSource);
}

std::shared_ptr<IRequestGroup> CsMaxV5RequestGroupGenerator::MakeGroup(std::vector<Api::AdParameterPtr> units) {
    return std::make_shared<CsMaxV5RequestGroup>(ControllerLogic, std::move(units), CancelTokenSource);
}

// The platform list is inherited from the version 5 generator, so a change there also changes what
// is claimed here.
std::shared_ptr<IRequestGroup> CsMaxV7RequestGroupGenerator::MakeGroup(std::vector<Api::AdParameterPtr> units) {
    return std::make_shared<CsMaxV7RequestGroup>(ControllerLogic, std::move(units), CancelTokenSource);
}

// The units come from three platforms, so the cascade's platform has to be named: Admob's units
// are the ones cut down to a window, the others are the bidders beside it.
std::shared_ptr<IRequestGroup> CsV10RequestGroupGenerator::MakeGroup(std::vector<Api::AdParameterPtr> units) {
    return std::make_shared<CsV10RequestGroup>(ControllerLogic, std::move(units), CancelTokenSource, Platform::Admob);
}

}  // namespace Tarnwick::Core
