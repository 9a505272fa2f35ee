#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "mediation/engine/group/BaseRequestGroup.h"

namespace Tarnwick::Core {

// The MAX cascade from version 5 on: a first unit, steps up while a higher
// floor beats the value in hand (at most `_maxUpwardTimes`), and for
// rewarded ads steps down until the ad cache holds a second ad. One request
// runs at a time; a unit is requested at most once per run.
class BaseCsMaxV5PlusRequestGroup : public BaseRequestGroup {
public:
    BaseCsMaxV5PlusRequestGroup(IControllerLogic* controllerLogic, std::vector<Api::AdParameterPtr> requests,
                                const CancelTokenPtr& tokenSource, int maxUpwardTimes);

    // Raised for each step up that brought a higher value.
    engine::Event<>& OnUpwardSuccessEvent() { return _onUpwardSuccessEvent; }

protected:
    void StartRequestGroup() override;
    virtual engine::Task<Api::AdParameterPtr> FindFirstRequestAdParameterImpl() = 0;

    // The unit whose AppLovin fill is among the latest of the format (5 for
    // rewarded ads, 3 otherwise), the first match in the order the records
    // come; the default unit when none matches.
    engine::Task<Api::AdParameterPtr> FindOptimizedAdParameter();

    int _maxUpwardTimes;
    std::vector<Api::AdParameterPtr> _requests;
    Api::AdParameterPtr DefaultAdParameter;
    Api::RequestParameterPtr ReqParam;

private:
    static engine::Task<> Run(std::shared_ptr<BaseCsMaxV5PlusRequestGroup> self);
    engine::Task<MediationAdPtr> SendRequest(Api::AdParameterPtr unit);
    engine::Task<MediationAdPtr> Upward(MediationAdPtr ad);
    engine::Task<MediationAdPtr> Downward(MediationAdPtr ad);
    // The unit's index in the list, searched from the end; -1 when absent.
    int IndexOfUnitId(const std::string& unitId) const;
    double FloorOf(std::size_t index) const;

    std::vector<std::pair<std::string, double>> _prefabValues;
    std::vector<Api::AdParameterPtr> _requestedAdParams;
    std::vector<MediationAdPtr> _loadedAd;
    std::vector<MediationAdPtr> _ignoredLoadedAd;
    engine::Event<> _onUpwardSuccessEvent;
};

}  // namespace Tarnwick::Core
