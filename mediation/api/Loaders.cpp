/*
 * Connects the interstitial loader to the shared full-screen flow. A trigger is recorded and
 * passed to the common trigger routine, and loads that this flow starts come back through the
 * LoadAdImpl override, which hands them to the mediation core.
 */
#include "mediation/api/InterstitialLoader.h"
#include "mediation/api/VesmerMediation.h"
#include "mediation/engine/core/Mediation.h"

namespace Tarnwick::Api {

void InterstitialLoader::Trigger(const std::string& scene, std::function<void(TriggerResult)> resultCallback,
                                 PreProcessingFunc preProcessingFunc, TriggerParams triggerParams) {
    VesmerMediation::Instance().Record({"interstitial", "Trigger", scene, LocalExtraParams, false});
    TriggerInner(
        scene,
        [callback = std::move(resultCallback)](bool success, const Core::AdErrorPtr&) {
            // The error stops here: the game gets only success or failure, and may pass an empty
            // callback.
            if (callback) callback(success ? TriggerResult::Success : TriggerResult::Failure);
        },
        std::move(preProcessingFunc), triggerParams);
}

void InterstitialLoader::LoadAdImpl(const std::string& scene, Core::Api::SingleLoadedHandler onSingleLoadedEvent,
                                    Core::Api::SessionCallback onSessionCallback,
                                    const std::map<std::string, std::any>& extraParams) {
    // The extra parameters pass through unchanged; among them is the flag telling whether the user
    // asked for this load.
    Core::Mediation::Instance().LoadInterstitial(scene, PlacementId(), std::move(onSingleLoadedEvent),
                                                 std::move(onSessionCallback), extraParams);
}

}  // namespace Tarnwick::Api
