#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/tasks/Task.h"
#include "mediation/engine/group/IRequestGroup.h"
#include "mediation/engine/results/MediationError.h"
#include "mediation/engine/session/CancelToken.h"

namespace Tarnwick::Core {

// What every group strategy shares: the events, the token linked to the
// logic's, the start and stop rules and the one result. The strategies
// supply StartRequestGroup. Main thread; make it in a shared_ptr.
class BaseRequestGroup : public IRequestGroup, public std::enable_shared_from_this<BaseRequestGroup> {
public:
    // Makes the request of one unit for a group, with the group's token.
    using RequestMaker =
        std::function<RequestPtr(IRequestGroup& group, const Api::AdParameterPtr& adParam, const CancelTokenPtr& token)>;
    // Replaces how requests are made (tests); an empty maker restores the
    // request transformer.
    static void SetRequestMaker(RequestMaker maker);

    BaseRequestGroup(IControllerLogic* controllerLogic, std::vector<Api::AdParameterPtr> requests,
                     const CancelTokenPtr& tokenSource);
    ~BaseRequestGroup() override;

    engine::Event<RequestPtr>& OnSingleRequestEvent() override { return _onSingleRequestEvent; }
    engine::Event<MediationAdPtr>& OnSingleBiddingSuccessEvent() override { return _onSingleBiddingSuccessEvent; }
    engine::Event<RequestPtr, AdErrorPtr>& OnSingleBiddingFailureEvent() override { return _onSingleBiddingFailureEvent; }
    engine::Event<MediationAdPtr>& OnRawAdLoadedEvent() override { return _onRawAdLoadedEvent; }
    engine::Event<MediationAdPtr>& OnSingleLoadedEvent() override { return _onSingleLoadedEvent; }
    engine::Event<RequestPtr, AdErrorPtr>& OnSingleFailToLoadEvent() override { return _onSingleFailToLoadEvent; }
    engine::Event<GroupResult>& OnResultEvent() override { return _onResultEvent; }

    IControllerLogic* ControllerLogic() const override { return _controllerLogic; }
    const std::vector<Api::AdParameterPtr>& Requests() const override { return _requests; }
    // Before the start only.
    void OverriderRequests(std::vector<Api::AdParameterPtr> requests) { _requests = std::move(requests); }

    // Throws "Group request already Started!" the second time.
    void Start() override;
    void Stop() override;
    bool IsFinished() const override { return _isFinish; }
    bool IsCanceled() const { return _mergedToken->IsCancelled(); }

protected:
    virtual void StartRequestGroup() = 0;

    // The unit's request, wired to the group's events; the strategy starts it.
    RequestPtr ToRequest(const Api::AdParameterPtr& adParam);
    // Requests one unit and waits until its request completes: the ad it
    // loaded, or none. `onLoaded` sees the ad first, after the group's own
    // listeners.
    engine::Task<MediationAdPtr> RequestAndWait(const Api::AdParameterPtr& adParam,
                                                std::function<void(const MediationAdPtr&)> onLoaded = {});
    // A group delivers once: later dispatches reach nobody.
    void DispatchLoadResult(const MediationAdPtr& ad);
    void DispatchFailedResult(MediationError code);
    // Runs a strategy's routine; one that throws is logged and fails the
    // group with 30000, so the logic waiting for every group still ends.
    void RunGuarded(std::function<engine::Task<>()> routine);
    // The same for a strategy's routine over the group itself.
    template <typename Group>
    void RunGuarded(engine::Task<> (*run)(std::shared_ptr<Group>)) {
        auto self = std::static_pointer_cast<Group>(shared_from_this());
        RunGuarded(std::function<engine::Task<>()>([self, run] { return run(self); }));
    }

    const CancelTokenPtr& MergedToken() const { return _mergedToken; }

private:
    void Dispatch(const GroupResult& result);

    engine::Event<RequestPtr> _onSingleRequestEvent;
    engine::Event<MediationAdPtr> _onSingleBiddingSuccessEvent;
    engine::Event<RequestPtr, AdErrorPtr> _onSingleBiddingFailureEvent;
    engine::Event<MediationAdPtr> _onRawAdLoadedEvent;
    engine::Event<MediationAdPtr> _onSingleLoadedEvent;
    engine::Event<RequestPtr, AdErrorPtr> _onSingleFailToLoadEvent;
    engine::Event<GroupResult> _onResultEvent;
    IControllerLogic* _controllerLogic;
    std::vector<Api::AdParameterPtr> _requests;
    CancelTokenPtr _mergedToken;
    bool _started = false;
    bool _isFinish = false;
    // The requests made, kept for the group's life: a banner unit may still
    // report after its request finished.
    std::vector<RequestPtr> _made;
};

}  // namespace Tarnwick::Core
