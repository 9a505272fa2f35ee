/*
 * Carries one load from Open to its result. Create builds the session and subscribes it to its
 * logic; Open posts the logic's start to the main thread, and the logic's events then pass through
 * the handlers to the session's own events. On a successful result the winning ad is handled
 * first, then the session callback runs, and last the self-reference taken in Open is handed to
 * the scheduler.
 */
#include "mediation/engine/session/MediationAdSession.h"

#include "core/threading/MainThreadContext.h"
#include "engine/tasks/TaskScheduler.h"
#include "mediation/api/internal/AdParameter.h"
#include "mediation/bridge/protocol/IAdClient.h"

namespace Tarnwick::Core {

MediationAdSession::MediationAdSession(std::shared_ptr<IControllerLogic> controllerLogic)
    : _controllerLogic(std::move(controllerLogic)) {}

MediationAdSession::~MediationAdSession() {
    if (!_controllerLogic) return;
    _controllerLogic->OnRawSingleLoadedEvent().Remove(_rawHandle);
    _controllerLogic->OnSingleLoadedEvent().Remove(_loadedHandle);
    _controllerLogic->OnResultEvent().Remove(_resultHandle);
}

// Call it once, as Create does: a second call would overwrite the handles, and the destructor
// could no longer remove the first handlers.
void MediationAdSession::Subscribe(bool forwardRaw) {
    if (!_controllerLogic) return;
    // The handlers go with the session (see the destructor), so `this` stays valid.
    if (forwardRaw) {
        _rawHandle = _controllerLogic->OnRawSingleLoadedEvent().Add([this](MediationAdPtr ad) {
            if (!_onRawSingleLoadedEvent.Empty()) _onRawSingleLoadedEvent.Invoke(std::move(ad));
        });
    }
    _loadedHandle = _controllerLogic->OnSingleLoadedEvent().Add([this](MediationAdPtr ad) {
        if (!_onSingleLoadedEvent.Empty()) _onSingleLoadedEvent.Invoke(std::move(ad));
    });
    _resultHandle = _controllerLogic->OnResultEvent().Add([this](SessionResult result) { OnResult(result); });
}

void MediationAdSession::OnWon(const MediationAdPtr& ad) {
    // An ad that does not implement IAdNotifier, or has no ad parameters, gets no notice. The ad
    // itself must not be null; OnResult checks that.
    auto* notifier = dynamic_cast<Plugins2::Protocol::IAdNotifier*>(ad.get());
    auto adParam = ad->AdParam();
    if (notifier && adParam) notifier->NotifyWin(adParam->ReqSdkUnitId);
}

void MediationAdSession::OnResult(const SessionResult& result) {
    if (result.Success()) {
        if (auto ad = result.GetResult()) OnWon(ad);
    }
    _onSessionCallback.Invoke(result);
    // Let go on the next frame: the logic that reports is still running
    // this call, and the session owns it.
    if (_keepAlive) {
        // The capture now holds the session; a later result finds _keepAlive empty and adds no
        // task.
        engine::TaskScheduler::Instance().Add([release = std::move(_keepAlive)] { return true; });
        _keepAlive.reset();
    }
}

void MediationAdSession::Open() {
    // From here the session owns itself, so the caller may drop its pointer before the result.
    // shared_from_this needs a shared_ptr owner, which Create provides.
    _keepAlive = shared_from_this();
    Plinthar::GameServices::MainThreadContext::Post([self = shared_from_this()] {
        if (self->_controllerLogic) self->_controllerLogic->Start();
    });
}

void MediationAdSession::Close() {
    Plinthar::GameServices::MainThreadContext::Post([self = shared_from_this()] {
        if (self->_controllerLogic) self->_controllerLogic->Stop();
    });
}

BannerSession::BannerSession(std::shared_ptr<IControllerLogic> controllerLogic)
    : MediationAdSession(std::move(controllerLogic)) {}

std::shared_ptr<BannerSession> BannerSession::Create(std::shared_ptr<IControllerLogic> controllerLogic) {
    // Plain new, since make_shared cannot reach the private constructor.
    std::shared_ptr<BannerSession> session(new BannerSession(std::move(controllerLogic)));
    session->Subscribe(true);
    return session;
}

FullScreenSession::FullScreenSession(std::shared_ptr<IControllerLogic> controllerLogic)
    : MediationAdSession(std::move(controllerLogic)) {}

std::shared_ptr<FullScreenSession> FullScreenSession::Create(std::shared_ptr<IControllerLogic> controllerLogic) {
    std::shared_ptr<FullScreenSession> session(new FullScreenSession(std::move(controllerLogic)));
    session->Subscribe(false);
    return session;
}

void FullScreenSession::OnWon(const MediationAdPtr& ad) {
    // Notice first, then the mark; both precede the session callback, so its listeners run after
    // the ad is marked.
    MediationAdSession::OnWon(ad);
    ad->SetIsWinner(true);
}

}  // namespace Tarnwick::Core
