/*
 * Takes one load attempt from Idle through Progressing to a single outcome. Start arms a merged
 * cancel token and calls the kind's RequestImpl; the client's report, a cancel or the time-out
 * then arrives at OnSuccess or OnFailed, which continue on the main thread and end in Complete.
 * The finished state is the guard shared by these paths: whichever comes first decides, and later
 * ones are dropped, except that a banner's further loads still go out as raw loads.
 */
#include "mediation/engine/request/BaseRequest.h"

#include <stdexcept>
#include <typeinfo>

#include "core/threading/MainThreadContext.h"
#include "engine/core/Format.h"
#include "mediation/api/AdCacheHolder.h"
#include "mediation/api/clients/BaseAdClient.h"
#include "mediation/api/clients/ClientKinds.h"
#include "mediation/bridge/editor/BaseEditorAdClientBridge.h"
#include "mediation/bridge/platforms/IPlatformClient.h"
#include "mediation/engine/core/Mediation.h"
#include "mediation/engine/data/AdLifecycle.h"
#include "mediation/engine/group/IRequestGroup.h"
#include "mediation/engine/log/L.h"
#include "mediation/engine/logic/IControllerLogic.h"
#include "mediation/engine/results/SimpleErrorClient.h"
#include "mediation/engine/utils/Utils2.h"

namespace Tarnwick::Core {

using Plinthar::GameServices::MainThreadContext;
using Tarnwick::Api::AdFormat;
using Tarnwick::Api::Platform;

namespace {

// The load's request parameter, as the group's logic holds it.
Api::RequestParameterPtr ReqParamOf(IRequestGroup& group) {
    auto* logic = group.ControllerLogic();
    if (logic == nullptr || !logic->ReqParam()) throw std::invalid_argument("A request's group needs its logic's request");
    return logic->ReqParam();
}

}  // namespace

// Throws when the group has no logic, the logic has no request, or the unit is null. A unit
// without a platform client leaves the ad client null, and the steps below then do nothing.
BaseRequest::BaseRequest(IRequestGroup& requestGroup, Api::AdParameterPtr adParam, CancelTokenPtr tokenSource)
    : _requestGroup(&requestGroup),
      _reqParam(ReqParamOf(requestGroup)),
      _adParam(std::move(adParam)),
      _outerToken(std::move(tokenSource)) {
    if (!_adParam) throw std::invalid_argument("adParam");
    if (_adParam->PlatformClient) _adClient = _adParam->PlatformClient->CreateAdClient(_reqParam, _adParam);
    if (auto* client = dynamic_cast<BaseAdClient*>(_adClient.get())) client->OnInstantUpdate(*_reqParam, *_adParam);
    if (auto* proxy = dynamic_cast<INativeAdClientBridgeProxy*>(_adClient.get())) {
        _nativeAdClientBridge = proxy->NativeAdClientBridge();
        // An in-game test bridge plays the unit as the monitor describes it.
        if (auto* editor = dynamic_cast<Plugins2::Editor::BaseEditorAdClientBridge*>(_nativeAdClientBridge.get())) {
            editor->ConfigParams(*_reqParam, *_adParam);
        }
    }
    SetApsParameters();
}

BaseRequest::~BaseRequest() = default;

void BaseRequest::ThrowInvalidCast(const char* kind) const {
    throw std::runtime_error(engine::Format("Invalid cast: the {0} of unit {1} needs another ad client", kind,
                                            _adParam->ReqSdkUnitId));
}

void BaseRequest::SetApsParameters() {
    if (_adParam->Platform() != Platform::Applovin || !_adClient) return;
    for (const auto& entry : _reqParam->AdsGlobalConfig.applovin_2_aps_mapping) {
        // The match is made on SdkUnitId, but the parameter is set under ReqSdkUnitId.
        if (entry.unit_id == _adParam->SdkUnitId()) {
            _adClient->SetExtraParameter(_adParam->ReqSdkUnitId, "aps_unit_id", entry.aps_unit_id);
        }
    }
}

void BaseRequest::SetDynamicBidFloor() {
    const auto format = _reqParam->AdFormat;
    if (!Utils2::IsCsV10Plus(_reqParam->Controller.Concurrent()) || _adParam->Platform() != Platform::Applovin ||
        !Mediation::IsFullScreenAdFormat(format) || !_adClient) {
        return;
    }
    // The floor is sent only when an ad of this format is already cached: with a floor of 2, a
    // count of 0 sends nothing and a count of 1 sends the 2.
    if (Aider::AdCacheHolder::GetInstance(format)->CachedCount() <= 0 || _reqParam->FloorPrice <= 0) return;
    _adClient->SetExtraParameter(_adParam->ReqSdkUnitId, "jC7Fp", engine::Format("{0}", _reqParam->FloorPrice));
}

void BaseRequest::Start() {
    MainThreadContext::CheckMainThread();
    if (_requestState != RequestState::Idle) throw std::runtime_error("Request had already started!");
    // Set before the event, so a subscriber that calls Start again gets the exception and not a
    // second load.
    _requestState = RequestState::Progressing;
    L::Do("In", "onAdRequest", _reqParam.get(), _adParam.get());
    _onAdRequestEvent.Invoke();

    _mergedToken = std::make_unique<RequestToken>(_outerToken);
    // The weak pointer keeps the token, which this request owns, from owning the request in turn.
    // It works only when a shared_ptr holds the request, hence the Create functions.
    _mergedToken->Register([weak = weak_from_this()] {
        if (auto self = weak.lock()) self->OnCancelled();
    });
    // A group that was already cancelled: the action has failed the request.
    if (_mergedToken->IsCancelled()) return;

    // Done at the start and not in the constructor, so the cache count is current, and before
    // RequestImpl, so the load can use it.
    SetDynamicBidFloor();
    RequestImpl();
    // A request that ended at once needs no time-out.
    if (IsFinished() || !_mergedToken) return;
    // The time counts from the return of RequestImpl: 600000 ms is ten minutes, 30000 ms half a
    // minute.
    _mergedToken->CancelAfter(Mediation::IsMediationPlatform(_adParam->Platform()) ? MediationPlatformTimeoutMs
                                                                                   : TimeoutMs);
}

void BaseRequest::Stop() {
    MainThreadContext::CheckMainThread();
    // Before Start there is no token, so this does nothing; afterwards the cancel reaches
    // OnCancelled through the registered action.
    if (_mergedToken) _mergedToken->Cancel();
}

void BaseRequest::OnCancelled() {
    if (IsFinished()) return;
    // A cancel or time-out can still end in success when the kind has an ad at hand.
    auto [generated, ad] = TryGenerateAd();
    if (generated && ad) {
        OnSuccess(ad);
        return;
    }
    const bool timeout = _mergedToken && _mergedToken->IsTimeout();
    OnFailed(std::make_shared<SimpleErrorClient>(timeout ? MediationError::ByTimeout : MediationError::ByCancelRequested));
}

bool BaseRequest::HopToMainThread(std::function<void(BaseRequest&)> step) {
    if (MainThreadContext::IsMainThread()) return false;
    // The shared pointer keeps the request alive until the step runs. The step calls the same
    // outcome method again, where this function answers false and the work goes on; a caller must
    // return on true.
    MainThreadContext::Post([self = shared_from_this(), step = std::move(step)] { step(*self); });
    return true;
}

void BaseRequest::Complete() {
    // Once: the subscribers go, and the token, also when one of them throws.
    // So do those of the events that cannot come again: a subscriber that
    // keeps the ad would otherwise keep this request through it for ever.
    // Raw loads and bids go on (a banner reloads).
    struct Finally {
        BaseRequest& self;
        ~Finally() {
            self._onCompletedEvent.Clear();
            self._onAdRequestEvent.Clear();
            self._onAdLoadedEvent.Clear();
            self._onAdFailToLoadEvent.Clear();
            // Also disposes the time-out's timer.
            if (self._mergedToken) self._mergedToken->Dispose();
        }
    } finally{*this};
    _onCompletedEvent.Invoke();
}

void BaseRequest::OnBiddingSuccess(const MediationAdPtr& ad) {
    if (HopToMainThread([ad](BaseRequest& self) { self.OnBiddingSuccess(ad); })) return;
    L::Do("In", "OnAdBiddingSuccess", _reqParam.get(), _adParam.get(), ad ? ad->GetValue() : 0);
    // Bids leave the state alone, so they are passed on before and after the outcome alike.
    _onAdBiddingSuccessEvent.Invoke(ad);
}

void BaseRequest::OnBiddingFailure(const AdErrorPtr& error) {
    if (HopToMainThread([error](BaseRequest& self) { self.OnBiddingFailure(error); })) return;
    L::Do("In", "OnAdBiddingFailure", _reqParam.get(), _adParam.get(), 0, nullptr, error.get());
    _onAdBiddingFailureEvent.Invoke(error);
}

void BaseRequest::OnSuccess(const MediationAdPtr& ad) {
    if (HopToMainThread([ad](BaseRequest& self) { self.OnSuccess(ad); })) return;
    // A null ad is no outcome: the request stays in progress and can still fail or time out.
    if (!ad) return;
    // Read before the state changes below, which would make a first success look like a repeated
    // one.
    const bool wasFinished = IsFinished();
    const auto adRequest = ad->ReqParam();
    const bool banner = (adRequest ? adRequest->AdFormat : _reqParam->AdFormat) == AdFormat::Banner;
    // A banner keeps loading after its request has finished: each new load
    // is a raw load, but the request completes once.
    if (!wasFinished || banner) {
        _requestState = RequestState::Success;
        L::Do("In", "onAdLoaded", _reqParam.get(), _adParam.get(), ad->GetValue());
        _onRawAdLoadedEvent.Invoke(ad);
    }
    if (wasFinished) return;
    // Must precede Complete, which clears this event's subscribers.
    _onAdLoadedEvent.Invoke(ad);
    AdLifecycle::In::OnAdLoaded(ad);
    Complete();
}

void BaseRequest::OnFailed(const AdErrorPtr& error) {
    if (HopToMainThread([error](BaseRequest& self) { self.OnFailed(error); })) return;
    if (IsFinished()) return;
    // Set before the subscribers run, so a Stop or second failure from one of them finds the
    // request finished.
    _requestState = RequestState::Failure;
    L::Do("In", "onAdFailedToLoad", _reqParam.get(), _adParam.get(), 0, nullptr, error.get());
    _onAdFailToLoadEvent.Invoke(error);
    Complete();
}

}  // namespace Tarnwick::Core
