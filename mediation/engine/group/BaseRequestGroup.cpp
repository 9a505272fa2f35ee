/*
 * Carries what request groups share: a single start, a cancellation token linked to the caller's,
 * the forwarding of each request's events, and one final result. Start checks the preconditions
 * and hands over to the subclass's StartRequestGroup, which can run its coroutine under RunGuarded
 * and load units with RequestAndWait. Whatever the outcome, the result leaves through Dispatch,
 * which empties the subscriber list before calling it. Subscribers must therefore be in place
 * before Start, which may dispatch a failure before it returns.
 */
#include "mediation/engine/group/BaseRequestGroup.h"

#include <stdexcept>
#include <utility>

#include "core/threading/MainThreadContext.h"
#include "core/threading/SyncContextAwaiter.h"
#include "engine/core/Debug.h"
#include "mediation/engine/request/RequestTransformer.h"

namespace Tarnwick::Core {

namespace {

using Plinthar::GameServices::MainThreadContext;

// An empty maker means that requests are made by RequestTransformer.
BaseRequestGroup::RequestMaker& Maker() {
    static BaseRequestGroup::RequestMaker maker;
    return maker;
}

}  // namespace

void BaseRequestGroup::SetRequestMaker(RequestMaker maker) { Maker() = std::move(maker); }

BaseRequestGroup::BaseRequestGroup(IControllerLogic* controllerLogic, std::vector<Api::AdParameterPtr> requests,
                                   const CancelTokenPtr& tokenSource)
    : _controllerLogic(controllerLogic),
      _requests(std::move(requests)),
      _mergedToken(CancelToken::Create({tokenSource})) {}

BaseRequestGroup::~BaseRequestGroup() = default;

void BaseRequestGroup::Start() {
    MainThreadContext::CheckMainThread();
    // A group runs once: a result empties the subscribers and disposes the token, so another run
    // needs a new group.
    if (_started) throw std::logic_error("Group request already Started!");
    _started = true;
    if (_requests.empty()) {
        DispatchFailedResult(MediationError::ByEmptyGroup);
        return;
    }
    if (_mergedToken->IsCancelled()) {
        DispatchFailedResult(MediationError::ByCancelRequested);
        return;
    }
    StartRequestGroup();
}

// Cancels without dispatching a result itself. The token is cancelled before it is disposed, so
// that the linked requests hear of it.
void BaseRequestGroup::Stop() {
    MainThreadContext::CheckMainThread();
    // The running requests' tokens are linked to this one, so they end too.
    if (!_mergedToken->IsCancelled()) _mergedToken->Cancel();
    _mergedToken->Dispose();
}

RequestPtr BaseRequestGroup::ToRequest(const Api::AdParameterPtr& adParam) {
    auto& maker = Maker();
    auto request = maker ? maker(*this, adParam, _mergedToken) : RequestTransformer::ToRequest(*this, adParam, _mergedToken);
    if (!request) throw std::logic_error("The request maker made no request");
    // The group owns its requests, so a strong pointer back to the group in their callbacks would
    // form a cycle and keep both alive.
    _made.push_back(request);
    // Weakly: a request may report after its group is gone.
    std::weak_ptr<BaseRequestGroup> weak = weak_from_this();
    // Weak as well, because the callback is stored in the request's own event and a strong pointer
    // would make the request own itself.
    std::weak_ptr<IRequest> weakRequest = request;
    request->OnAdRequestEvent().Add([weak, weakRequest] {
        auto self = weak.lock();
        auto req = weakRequest.lock();
        if (self && req) self->_onSingleRequestEvent.Invoke(req);
    });
    request->OnAdBiddingSuccessEvent().Add([weak](MediationAdPtr ad) {
        if (auto self = weak.lock()) self->_onSingleBiddingSuccessEvent.Invoke(std::move(ad));
    });
    request->OnAdBiddingFailureEvent().Add([weak, weakRequest](AdErrorPtr error) {
        auto self = weak.lock();
        auto req = weakRequest.lock();
        if (self && req) self->_onSingleBiddingFailureEvent.Invoke(req, std::move(error));
    });
    request->OnRawAdLoadedEvent().Add([weak](MediationAdPtr ad) {
        if (auto self = weak.lock()) self->_onRawAdLoadedEvent.Invoke(std::move(ad));
    });
    // Added while the request is made, and so ahead of the listener that RequestAndWait adds to
    // the same event. The group's subscribers thus see a loaded ad before the onLoaded callback
    // does, which the cache check in the cascade's SendRequest relies on.
    request->OnAdLoadedEvent().Add([weak](MediationAdPtr ad) {
        if (auto self = weak.lock()) self->_onSingleLoadedEvent.Invoke(std::move(ad));
    });
    request->OnAdFailToLoadEvent().Add([weak, weakRequest](AdErrorPtr error) {
        auto self = weak.lock();
        auto req = weakRequest.lock();
        if (self && req) self->_onSingleFailToLoadEvent.Invoke(req, std::move(error));
    });
    return request;
}

// Completes when the request does, with the loaded ad or null if none came. The holders are shared
// with the callbacks, so these never point into a coroutine frame that is gone.
engine::Task<MediationAdPtr> BaseRequestGroup::RequestAndWait(const Api::AdParameterPtr& adParam,
                                                             std::function<void(const MediationAdPtr&)> onLoaded) {
    auto request = ToRequest(adParam);
    auto loaded = std::make_shared<MediationAdPtr>();
    auto completed = std::make_shared<Plinthar::GameServices::CallbackOperation<>>();
    request->OnAdLoadedEvent().Add([loaded, onLoaded = std::move(onLoaded)](MediationAdPtr ad) {
        *loaded = ad;
        if (onLoaded) onLoaded(ad);
    });
    request->OnCompletedEvent().Add([completed] {
        if (!completed->IsCompleted()) completed->Callback();
    });
    // Started only after both listeners are in place, so a request that ends at once is not
    // missed.
    request->Start();
    co_await *completed;
    co_return *loaded;
}

// The subscribers are moved out and the group is marked finished before anyone is called. A
// subscriber that triggers another dispatch finds an empty list, so nobody is told twice.
void BaseRequestGroup::Dispatch(const GroupResult& result) {
    engine::Event<GroupResult> subscribers;
    std::swap(subscribers, _onResultEvent);
    _isFinish = true;
    _mergedToken->Dispose();
    subscribers.Invoke(result);
}

void BaseRequestGroup::DispatchLoadResult(const MediationAdPtr& ad) { Dispatch(GroupResult::WithSuccess(ad)); }

void BaseRequestGroup::DispatchFailedResult(MediationError code) { Dispatch(GroupResult::WithFailed(code)); }

void BaseRequestGroup::RunGuarded(std::function<engine::Task<>()> routine) {
    // The group and the routine are parameters, not captures: parameters are copied into the
    // coroutine's frame, while captures would die with this temporary lambda at the first
    // suspension.
    auto task = [](std::shared_ptr<BaseRequestGroup> self, std::function<engine::Task<>()> body) -> engine::Task<> {
        std::exception_ptr failure;
        try {
            co_await body();
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            engine::Debug::LogException(failure);
            // An exception after the result, such as one thrown by a subscriber, is only logged.
            // Before it, the failure becomes the result, so the group's subscribers are not left
            // waiting.
            if (!self->_isFinish) self->DispatchFailedResult(MediationError::ByAllPlatformFailed);
        }
    }(shared_from_this(), std::move(routine));
    task.Forget();
}

}  // namespace Tarnwick::Core
