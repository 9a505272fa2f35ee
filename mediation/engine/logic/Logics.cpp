/*
 * Gives each concurrent mode its list of request group generators, and lists the producers that
 * turn a mode into a logic. The logics differ mainly in that list; the cascade logic also extends
 * the units before the groups are made and copies the level configuration out afterwards. Each
 * generator receives its logic as a raw pointer, along with that logic's cancel token source.
 */
#include "mediation/engine/logic/Logics.h"

#include "mediation/engine/config/AdsGlobalConfig.h"
#include "mediation/engine/group/CsV10RequestGroup.h"

namespace Tarnwick::Core {

using Tarnwick::Api::Platform;

namespace {

// Expands the type list into one generator per type, in the order written: Make<A, B>(logic) gives
// an A, then a B, both built on the same logic.
template <typename... Generators>
std::vector<RequestGroupGeneratorPtr> Make(BaseLogic& logic) {
    return {std::make_shared<Generators>(&logic, logic.CancelTokenSource)...};
}

}  // namespace

std::vector<RequestGroupGeneratorPtr> BnbLogic::ProvideRequestGroupGenerators() {
    return Make<ParallelRequestGroupGenerator, SerialRequestGroupGenerator>(*this);
}

std::vector<RequestGroupGeneratorPtr> CsMaxLogic::ProvideRequestGroupGenerators() {
    return Make<CsMaxRequestGroupGenerator, ParallelRequestGroupGenerator, SerialRequestGroupGenerator>(*this);
}

std::vector<RequestGroupGeneratorPtr> CsMaxV5Logic::ProvideRequestGroupGenerators() {
    return Make<CsMaxV5RequestGroupGenerator, ParallelRequestGroupGenerator, SerialRequestGroupGenerator>(*this);
}

std::vector<RequestGroupGeneratorPtr> CsMaxV7Logic::ProvideRequestGroupGenerators() {
    return Make<CsMaxV7RequestGroupGenerator, ParallelRequestGroupGenerator, SerialRequestGroupGenerator>(*this);
}

std::vector<RequestGroupGeneratorPtr> CsV10Logic::ProvideRequestGroupGenerators() {
    return Make<CsV10RequestGroupGenerator, CsV10AdxRequestGroupGenerator, SerialRequestGroupGenerator>(*this);
}

// With units [Admob a, Facebook b, Admob c] the request ends up with [a, b, c, a', c']: the
// originals keep their places and the Adx clones follow.
void CsV10Logic::OnBeforeCreateRequestGroups() {
    const auto reqParam = ReqParam();
    const auto& mediums = reqParam->Controller.ad;
    if (reqParam->AdsGlobalConfig.AdxSwitch() != AdxSwitch::ON || mediums.empty()) return;
    std::vector<PlatformMedium> clones;
    for (const auto& medium : mediums) {
        if (medium.Platform() == Platform::Admob) clones.push_back(medium.Clone2Adx());
    }
    if (clones.empty()) return;
    // A copy, because mediums refers into the Controller that is replaced below.
    auto all = mediums;
    all.insert(all.end(), clones.begin(), clones.end());
    // Written into the shared request parameters, so other holders of the same pointer see the
    // longer list too.
    reqParam->Controller = reqParam->Controller.OverrideMediums(std::move(all));
}

void CsV10Logic::OnAfterCreateRequestGroup(const std::shared_ptr<IRequestGroup>& group) {
    // Groups of another kind fail the cast and leave the configuration as it was; of several
    // cascade groups, the last one made wins.
    if (auto* cascade = dynamic_cast<CsV10RequestGroup*>(group.get())) AdsLogEventHandler->CsConf = cascade->GetCsConf();
}

std::vector<RequestGroupGeneratorPtr> ParallelLogic::ProvideRequestGroupGenerators() {
    auto generator = std::make_shared<ParallelRequestGroupGenerator>(this, CancelTokenSource);
    // This rule accepts each medium whatever its platform, so one generator is enough and no
    // serial one follows for leftovers.
    generator->SetGroupMatchRule([](const PlatformMedium&) { return true; });
    return {generator};
}

// The Bnb producer also matches only its own mode, so falling back to BnbLogic for an unknown mode
// is up to the caller.
std::vector<std::shared_ptr<ILogicProducer>> DefaultLogicProducers() {
    return {std::make_shared<BnbLogicProducer>(),     std::make_shared<CsMaxLogicProducer>(),
            std::make_shared<CsMaxV5LogicProducer>(), std::make_shared<CsMaxV7LogicProducer>(),
            std::make_shared<CsV10LogicProducer>(),   std::make_shared<CsV11LogicProducer>(),
            std::make_shared<ParallelLogicProducer>()};
}

}  // namespace Tarnwick::Core
