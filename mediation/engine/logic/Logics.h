#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "mediation/engine/config/ConcurrentMode.h"
#include "mediation/engine/group/CsConfProvider.h"
#include "mediation/engine/logic/BaseLogic.h"
#include "mediation/engine/logic/ILogicProducer.h"

namespace Tarnwick::Core {

// Bidding units (Facebook) at once, the rest as a waterfall. Also the logic
// of a mode nobody produces.
class BnbLogic : public BaseLogic {
public:
    using BaseLogic::BaseLogic;

protected:
    std::vector<RequestGroupGeneratorPtr> ProvideRequestGroupGenerators() override;
};

class CsMaxLogic : public BaseLogic {
public:
    using BaseLogic::BaseLogic;

protected:
    std::vector<RequestGroupGeneratorPtr> ProvideRequestGroupGenerators() override;
};

class CsMaxV5Logic : public BaseLogic {
public:
    using BaseLogic::BaseLogic;

protected:
    std::vector<RequestGroupGeneratorPtr> ProvideRequestGroupGenerators() override;
};

class CsMaxV7Logic : public BaseLogic {
public:
    using BaseLogic::BaseLogic;

protected:
    std::vector<RequestGroupGeneratorPtr> ProvideRequestGroupGenerators() override;
};

// With the exchange switch on, every AdMob unit also runs as an Adx unit.
class CsV10Logic : public BaseLogic {
public:
    using BaseLogic::BaseLogic;

    // The level configuration of this load's level-cascade group, once the
    // groups are made; for the ad logs.
    const std::optional<CsConfProvider::Conf>& CsConf() const { return AdsLogEventHandler->CsConf; }

protected:
    std::vector<RequestGroupGeneratorPtr> ProvideRequestGroupGenerators() override;
    void OnBeforeCreateRequestGroups() override;
    void OnAfterCreateRequestGroup(const std::shared_ptr<IRequestGroup>& group) override;
};

class CsV11Logic : public CsV10Logic {
public:
    using CsV10Logic::CsV10Logic;
};

// Every unit at once, in one group.
class ParallelLogic : public BaseLogic {
public:
    using BaseLogic::BaseLogic;

protected:
    std::vector<RequestGroupGeneratorPtr> ProvideRequestGroupGenerators() override;
};

// A new logic of its kind for a request of exactly its mode, else none.
template <typename Logic, ConcurrentMode Mode>
class ModeLogicProducer : public ILogicProducer {
public:
    std::shared_ptr<IControllerLogic> ProductLogic(const Api::RequestParameterPtr& reqParam) override {
        if (!reqParam || reqParam->Controller.concurrent != static_cast<int>(Mode)) return nullptr;
        return std::make_shared<Logic>(reqParam);
    }
};

using BnbLogicProducer = ModeLogicProducer<BnbLogic, ConcurrentMode::BiddingNonBidding>;
using CsMaxLogicProducer = ModeLogicProducer<CsMaxLogic, ConcurrentMode::CsMax>;
using CsMaxV5LogicProducer = ModeLogicProducer<CsMaxV5Logic, ConcurrentMode::CsMaxV5>;
using CsMaxV7LogicProducer = ModeLogicProducer<CsMaxV7Logic, ConcurrentMode::CsMaxV7>;
using CsV10LogicProducer = ModeLogicProducer<CsV10Logic, ConcurrentMode::CsV10>;
using CsV11LogicProducer = ModeLogicProducer<CsV11Logic, ConcurrentMode::CsV11>;
using ParallelLogicProducer = ModeLogicProducer<ParallelLogic, ConcurrentMode::Parallel>;

// The producers in the order the mediation asks them.
std::vector<std::shared_ptr<ILogicProducer>> DefaultLogicProducers();

}  // namespace Tarnwick::Core
