#pragma once
#include <memory>
#include <vector>

#include "engine/tasks/Task.h"
#include "mediation/bridge/analytics/adslog/AdsLogEventHandler.h"
#include "mediation/engine/group/RequestGroupGenerators.h"
#include "mediation/engine/logic/IControllerLogic.h"
#include "mediation/engine/session/CancelToken.h"

namespace Tarnwick::Core {

class LogicExt;
class SerialRequestGroup;

// A logic's request and its own cancel token.
class AbsControllerLogic : public IControllerLogic {
public:
    explicit AbsControllerLogic(Api::RequestParameterPtr reqParam) : _reqParam(std::move(reqParam)) {}
    Api::RequestParameterPtr ReqParam() const override { return _reqParam; }

    const CancelTokenPtr CancelTokenSource = CancelToken::Create();

private:
    Api::RequestParameterPtr _reqParam;
};

// Runs one placement load: splits the units into groups by its generators,
// starts them all, cuts waterfall steps a loaded ad has made pointless and,
// once every group has reported, answers the best ad or an error. Main
// thread; make it in a shared_ptr.
class BaseLogic : public AbsControllerLogic, public std::enable_shared_from_this<BaseLogic> {
public:
    using AbsControllerLogic::AbsControllerLogic;
    ~BaseLogic() override;

    engine::Event<RequestPtr>& OnSingleRequestEvent() override { return _onSingleRequestEvent; }
    engine::Event<MediationAdPtr>& OnRawSingleLoadedEvent() override { return _onRawSingleLoadedEvent; }
    engine::Event<MediationAdPtr>& OnSingleLoadedEvent() override { return _onSingleLoadedEvent; }
    engine::Event<SessionResult>& OnResultEvent() override { return _onResultEvent; }

    // Returns at once; the result comes once through OnResultEvent, also
    // when a step throws (30000, the exception logged).
    void Start() override;
    void Stop() override;

    // The groups the generators make from the supported units, in order.
    std::vector<std::shared_ptr<IRequestGroup>> GenerateRequestGroups(
        const std::vector<RequestGroupGeneratorPtr>& requestGroupGenerators);
    const std::vector<Api::AdParameterPtr>& GetAdParameterList() const { return _adParameters; }
    const std::vector<std::shared_ptr<IRequestGroup>>& RequestGroups() const { return _requestGroups; }
    void TryCheckSequence(const MediationAdPtr& ad);
    void CheckSequence(SerialRequestGroup& group, const MediationAdPtr& ad);

    // The run's ad log, told just before the groups start.
    const std::shared_ptr<Extension::Analytics::AdsLog::AdsLogEventHandler> AdsLogEventHandler =
        std::make_shared<Extension::Analytics::AdsLog::AdsLogEventHandler>(ReqParam());

protected:
    virtual std::vector<RequestGroupGeneratorPtr> ProvideRequestGroupGenerators() = 0;
    virtual void OnBeforeCreateRequestGroups() {}
    virtual void OnAfterCreateRequestGroup(const std::shared_ptr<IRequestGroup>&) {}

private:
    static engine::Task<> Run(std::shared_ptr<BaseLogic> self);
    engine::Task<> RunSteps();
    void Answer(const SessionResult& result);

    engine::Event<RequestPtr> _onSingleRequestEvent;
    engine::Event<MediationAdPtr> _onRawSingleLoadedEvent;
    engine::Event<MediationAdPtr> _onSingleLoadedEvent;
    engine::Event<SessionResult> _onResultEvent;
    std::vector<std::shared_ptr<IRequestGroup>> _requestGroups;
    std::vector<Api::AdParameterPtr> _adParameters;
    std::shared_ptr<LogicExt> _logicExt;
    bool _answered = false;
};

}  // namespace Tarnwick::Core
