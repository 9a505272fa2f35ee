/*
 * Plays the controller logic of one load: Start and Stop just count their calls, and the test
 * raises the public events to report requests, ads and a result.
 */
#pragma once
#include <memory>

#include "mediation/engine/logic/IControllerLogic.h"

namespace qmtest {

// A logic that reports what the test tells it to, and counts its starts
// and stops.
class ScriptedLogic : public Tarnwick::Core::IControllerLogic {
public:
    explicit ScriptedLogic(Tarnwick::Core::Api::RequestParameterPtr request) : request_(std::move(request)) {}
    engine::Event<Tarnwick::Core::RequestPtr>& OnSingleRequestEvent() override { return onRequest; }
    engine::Event<Tarnwick::Core::MediationAdPtr>& OnRawSingleLoadedEvent() override { return onRaw; }
    engine::Event<Tarnwick::Core::MediationAdPtr>& OnSingleLoadedEvent() override { return onLoaded; }
    engine::Event<Tarnwick::Core::SessionResult>& OnResultEvent() override { return onResult; }
    Tarnwick::Core::Api::RequestParameterPtr ReqParam() const override { return request_; }
    // Raises nothing, so no result follows a start until the test invokes onResult. A second start
    // shows up as 2, which a flag would hide.
    void Start() override { ++starts; }
    void Stop() override { ++stops; }

    engine::Event<Tarnwick::Core::RequestPtr> onRequest;
    // Separate events, unlike those of HoldingLogic, so a test can report a raw load without the
    // load that normally follows.
    engine::Event<Tarnwick::Core::MediationAdPtr> onRaw, onLoaded;
    engine::Event<Tarnwick::Core::SessionResult> onResult;
    int starts = 0;
    int stops = 0;

private:
    Tarnwick::Core::Api::RequestParameterPtr request_;
};

}  // namespace qmtest
