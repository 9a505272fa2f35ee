#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "mediation/api/internal/AdParameter.h"
#include "mediation/api/internal/RequestParameter.h"
#include "mediation/engine/config/PlatformMedium.h"
#include "mediation/engine/group/IRequestGroup.h"
#include "mediation/engine/session/CancelToken.h"

namespace Tarnwick::Core {

// Claims the units of the platforms it handles and makes one group of its
// strategy from them.
class IRequestGroupGenerator {
public:
    virtual ~IRequestGroupGenerator() = default;
    virtual std::vector<PlatformMedium> FindMatchedPlatformMediums(const std::vector<PlatformMedium>& platformMediums) = 0;
    // None when the units give no group.
    virtual std::shared_ptr<IRequestGroup> CreateRequestGroup(const std::vector<PlatformMedium>& platformMediums) = 0;
};

using RequestGroupGeneratorPtr = std::shared_ptr<IRequestGroupGenerator>;

class BaseRequestGroupGenerator : public IRequestGroupGenerator {
public:
    // The logic outlives its generators and groups.
    BaseRequestGroupGenerator(IControllerLogic* controllerLogic, CancelTokenPtr tokenSource)
        : ControllerLogic(controllerLogic), CancelTokenSource(std::move(tokenSource)) {}

    std::vector<PlatformMedium> FindMatchedPlatformMediums(const std::vector<PlatformMedium>& platformMediums) override;
    std::shared_ptr<IRequestGroup> CreateRequestGroup(const std::vector<PlatformMedium>& platformMediums) override;

    // One unit per medium, in order, with its network's client; in test mode
    // the network's test unit id is asked, while the configured id stays the
    // unit's identity.
    static std::vector<Api::AdParameterPtr> PlatformMediums2AdParameters(const Api::RequestParameterPtr& reqParam,
                                                                         const std::vector<PlatformMedium>& mediums);

    IControllerLogic* const ControllerLogic;
    const CancelTokenPtr CancelTokenSource;

protected:
    virtual bool IsMatched(const PlatformMedium& medium) const = 0;
    // The strategy's group over units; none for a strategy not built here.
    virtual std::shared_ptr<IRequestGroup> MakeGroup(std::vector<Api::AdParameterPtr> units) = 0;
    virtual std::vector<PlatformMedium> OrderMediums(std::vector<PlatformMedium> mediums) const { return mediums; }
};

// Every platform, as a waterfall ordered by configured value.
class SerialRequestGroupGenerator : public BaseRequestGroupGenerator {
public:
    using BaseRequestGroupGenerator::BaseRequestGroupGenerator;

protected:
    bool IsMatched(const PlatformMedium&) const override { return true; }
    std::shared_ptr<IRequestGroup> MakeGroup(std::vector<Api::AdParameterPtr> units) override;
    std::vector<PlatformMedium> OrderMediums(std::vector<PlatformMedium> mediums) const override;
};

using GroupMatchRule = std::function<bool(const PlatformMedium&)>;

// The mediums its rule accepts (Facebook by default), all at once.
class ParallelRequestGroupGenerator : public BaseRequestGroupGenerator {
public:
    ParallelRequestGroupGenerator(IControllerLogic* controllerLogic, CancelTokenPtr tokenSource);
    void SetGroupMatchRule(GroupMatchRule rule) { _groupMatchRule = std::move(rule); }

protected:
    bool IsMatched(const PlatformMedium& medium) const override { return _groupMatchRule && _groupMatchRule(medium); }
    std::shared_ptr<IRequestGroup> MakeGroup(std::vector<Api::AdParameterPtr> units) override;

private:
    GroupMatchRule _groupMatchRule;
};

// Claims the mediums of a fixed set of platforms.
class PlatformsRequestGroupGenerator : public BaseRequestGroupGenerator {
public:
    PlatformsRequestGroupGenerator(IControllerLogic* controllerLogic, CancelTokenPtr tokenSource,
                                   std::vector<Tarnwick::Api::Platform> platforms)
        : BaseRequestGroupGenerator(controllerLogic, std::move(tokenSource)), _platforms(std::move(platforms)) {}

protected:
    bool IsMatched(const PlatformMedium& medium) const override;

private:
    std::vector<Tarnwick::Api::Platform> _platforms;
};

// Adx units, all at once.
class CsV10AdxRequestGroupGenerator : public PlatformsRequestGroupGenerator {
public:
    CsV10AdxRequestGroupGenerator(IControllerLogic* controllerLogic, CancelTokenPtr tokenSource)
        : PlatformsRequestGroupGenerator(controllerLogic, std::move(tokenSource), {Tarnwick::Api::Platform::Adx}) {}

protected:
    std::shared_ptr<IRequestGroup> MakeGroup(std::vector<Api::AdParameterPtr> units) override;
};

// AppLovin units, as the first MAX cascade.
class CsMaxRequestGroupGenerator : public PlatformsRequestGroupGenerator {
public:
    CsMaxRequestGroupGenerator(IControllerLogic* controllerLogic, CancelTokenPtr tokenSource)
        : PlatformsRequestGroupGenerator(controllerLogic, std::move(tokenSource), {Tarnwick::Api::Platform::Applovin}) {}

protected:
    std::shared_ptr<IRequestGroup> MakeGroup(std::vector<Api::AdParameterPtr> units) override;
};

// AppLovin units, as a MAX cascade of version 5.
class CsMaxV5RequestGroupGenerator : public PlatformsRequestGroupGenerator {
public:
    CsMaxV5RequestGroupGenerator(IControllerLogic* controllerLogic, CancelTokenPtr tokenSource)
        : PlatformsRequestGroupGenerator(controllerLogic, std::move(tokenSource), {Tarnwick::Api::Platform::Applovin}) {}

protected:
    std::shared_ptr<IRequestGroup> MakeGroup(std::vector<Api::AdParameterPtr> units) override;
};

// The same units, as a MAX cascade of version 7.
class CsMaxV7RequestGroupGenerator : public CsMaxV5RequestGroupGenerator {
public:
    using CsMaxV5RequestGroupGenerator::CsMaxV5RequestGroupGenerator;

protected:
    std::shared_ptr<IRequestGroup> MakeGroup(std::vector<Api::AdParameterPtr> units) override;
};

// AdMob as a level cascade, with the Facebook and AppLovin bidders.
class CsV10RequestGroupGenerator : public PlatformsRequestGroupGenerator {
public:
    CsV10RequestGroupGenerator(IControllerLogic* controllerLogic, CancelTokenPtr tokenSource)
        : PlatformsRequestGroupGenerator(controllerLogic, std::move(tokenSource),
                                         {Tarnwick::Api::Platform::Admob, Tarnwick::Api::Platform::Facebook,
                                          Tarnwick::Api::Platform::Applovin}) {}

protected:
    std::shared_ptr<IRequestGroup> MakeGroup(std::vector<Api::AdParameterPtr> units) override;
};

}  // namespace Tarnwick::Core
