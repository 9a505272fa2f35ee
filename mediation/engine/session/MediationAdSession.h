#pragma once
#include <memory>

#include "mediation/engine/logic/IControllerLogic.h"
#include "mediation/engine/session/IMediationAdSession.h"

namespace Tarnwick::Core {

// What the banner and full-screen sessions share: the logic, opening and
// closing it on the main thread, and the win notice of a successful load.
// A session keeps itself alive from Open until its logic reports, as the
// internal API opens it and lets it go. Make it with Create.
class MediationAdSession : public IMediationAdSession, public std::enable_shared_from_this<MediationAdSession> {
public:
    ~MediationAdSession() override;

    const std::shared_ptr<IControllerLogic>& ControllerLogic() const { return _controllerLogic; }

    engine::Event<MediationAdPtr>& OnRawSingleLoadedEvent() override { return _onRawSingleLoadedEvent; }
    engine::Event<MediationAdPtr>& OnSingleLoadedEvent() override { return _onSingleLoadedEvent; }
    engine::Event<SessionResult>& OnSessionCallback() override { return _onSessionCallback; }

    void Open() override;
    void Close() override;

protected:
    explicit MediationAdSession(std::shared_ptr<IControllerLogic> controllerLogic);
    // Subscribes to the logic; `forwardRaw` for the banner's raw loads.
    void Subscribe(bool forwardRaw);
    // A success with an ad: its win notice for the requested unit.
    virtual void OnWon(const MediationAdPtr& ad);

private:
    void OnResult(const SessionResult& result);

    std::shared_ptr<IControllerLogic> _controllerLogic;
    engine::Event<MediationAdPtr> _onRawSingleLoadedEvent;
    engine::Event<MediationAdPtr> _onSingleLoadedEvent;
    engine::Event<SessionResult> _onSessionCallback;
    engine::EventHandle _rawHandle = 0;
    engine::EventHandle _loadedHandle = 0;
    engine::EventHandle _resultHandle = 0;
    std::shared_ptr<MediationAdSession> _keepAlive;
};

// A banner load: raw loads and loads are relayed; the winner is told it won.
class BannerSession : public MediationAdSession {
public:
    static std::shared_ptr<BannerSession> Create(std::shared_ptr<IControllerLogic> controllerLogic);

private:
    explicit BannerSession(std::shared_ptr<IControllerLogic> controllerLogic);
};

// An interstitial or rewarded load: the winner is told it won and marked
// the winner; raw loads are not relayed.
class FullScreenSession : public MediationAdSession {
public:
    static std::shared_ptr<FullScreenSession> Create(std::shared_ptr<IControllerLogic> controllerLogic);

protected:
    void OnWon(const MediationAdPtr& ad) override;

private:
    explicit FullScreenSession(std::shared_ptr<IControllerLogic> controllerLogic);
};

}  // namespace Tarnwick::Core
