#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "mediation/engine/request/IRequest.h"
#include "mediation/engine/request/RequestToken.h"
#include "mediation/engine/session/CancelToken.h"

namespace Tarnwick::Core {

// What every kind of request shares: the client its unit's network makes
// for it, the start with its time-out, the cancellation, and turning the
// client's reports into one outcome, a first success writing the fill
// record. All state changes on the main thread; the outcome entries may be
// called from any thread and continue there. Make the kinds with Create.
class BaseRequest : public IRequest, public std::enable_shared_from_this<BaseRequest> {
public:
    // An AppLovin unit waits this long for its load, any other unit the
    // shorter time.
    static constexpr int MediationPlatformTimeoutMs = 600000;
    static constexpr int TimeoutMs = 30000;

    ~BaseRequest() override;

    engine::Event<>& OnAdRequestEvent() override { return _onAdRequestEvent; }
    engine::Event<MediationAdPtr>& OnAdBiddingSuccessEvent() override { return _onAdBiddingSuccessEvent; }
    engine::Event<AdErrorPtr>& OnAdBiddingFailureEvent() override { return _onAdBiddingFailureEvent; }
    engine::Event<MediationAdPtr>& OnRawAdLoadedEvent() override { return _onRawAdLoadedEvent; }
    engine::Event<MediationAdPtr>& OnAdLoadedEvent() override { return _onAdLoadedEvent; }
    engine::Event<AdErrorPtr>& OnAdFailToLoadEvent() override { return _onAdFailToLoadEvent; }
    engine::Event<>& OnCompletedEvent() override { return _onCompletedEvent; }

    IRequestGroup* RequestGroup() const override { return _requestGroup; }
    Api::RequestParameterPtr ReqParam() const override { return _reqParam; }
    Api::AdParameterPtr AdParam() const override { return _adParam; }
    std::shared_ptr<Plugins2::Protocol::IAdClient> AdClient() const override { return _adClient; }
    // The client's per-unit bridge when the client has one, else none.
    virtual std::shared_ptr<Plugins2::Protocol::IAdClient> NativeAdClientBridge() const { return _nativeAdClientBridge; }

    RequestState State() const { return _requestState; }
    bool IsFinished() const { return _requestState == RequestState::Success || _requestState == RequestState::Failure; }

    // Main thread. A second start throws "Request had already started!".
    void Start() override;
    // Cancels a started request (main thread).
    void Stop() override;

    // The outcomes, from any thread.
    void OnBiddingSuccess(const MediationAdPtr& ad);
    void OnBiddingFailure(const AdErrorPtr& error);
    void OnSuccess(const MediationAdPtr& ad);
    virtual void OnFailed(const AdErrorPtr& error);

protected:
    // Stores the group, the load's request parameter (the group's logic's),
    // the unit and the group's token, then has the unit's network make the
    // client and gives it the unit's parameters.
    BaseRequest(IRequestGroup& requestGroup, Api::AdParameterPtr adParam, CancelTokenPtr tokenSource);

    // An ad the request can still succeed with when it is cancelled.
    virtual std::pair<bool, MediationAdPtr> TryGenerateAd() { return {false, nullptr}; }
    virtual void RequestImpl() = 0;

    // Off the main thread: posts `step` there and answers true.
    bool HopToMainThread(std::function<void(BaseRequest&)> step);

    template <typename T>
    std::shared_ptr<T> Self() {
        return std::static_pointer_cast<T>(shared_from_this());
    }
    // The client as the interface a kind needs; a client of another kind
    // (or none) is an invalid cast.
    template <typename T>
    std::shared_ptr<T> ClientAs(const char* kind) const {
        auto client = std::dynamic_pointer_cast<T>(_adClient);
        if (!client) ThrowInvalidCast(kind);
        return client;
    }

private:
    [[noreturn]] void ThrowInvalidCast(const char* kind) const;
    void OnCancelled();
    void Complete();
    void SetApsParameters();
    void SetDynamicBidFloor();

    engine::Event<> _onAdRequestEvent;
    engine::Event<MediationAdPtr> _onAdBiddingSuccessEvent;
    engine::Event<AdErrorPtr> _onAdBiddingFailureEvent;
    engine::Event<MediationAdPtr> _onRawAdLoadedEvent;
    engine::Event<MediationAdPtr> _onAdLoadedEvent;
    engine::Event<AdErrorPtr> _onAdFailToLoadEvent;
    engine::Event<> _onCompletedEvent;

    IRequestGroup* _requestGroup;
    Api::RequestParameterPtr _reqParam;
    Api::AdParameterPtr _adParam;
    std::shared_ptr<Plugins2::Protocol::IAdClient> _adClient;
    std::shared_ptr<Plugins2::Protocol::IAdClient> _nativeAdClientBridge;

    RequestState _requestState = RequestState::Idle;
    std::unique_ptr<RequestToken> _mergedToken;
    CancelTokenPtr _outerToken;
};

}  // namespace Tarnwick::Core
