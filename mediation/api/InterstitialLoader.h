#pragma once
#include <functional>
#include <memory>
#include <string>

#include "mediation/api/AbsAdLoader.h"
#include "mediation/api/AdPosition.h"
#include "mediation/api/ZTSyncContextAwaiter.h"

namespace Tarnwick::Api {

class InterstitialLoader : public Tarnwick::Aider::FullScreenLoader {
public:
    enum class TriggerResult { Success = 0, Failure = 1 };

    // Told whether an ad is ready; returns a task the show waits for, or none.
    using PreProcessingFunc = Tarnwick::Aider::FullScreenLoader::PreProcessingFunc;

    InterstitialLoader(std::string placementId, bool autoLoad)
        : FullScreenLoader(Tarnwick::Aider::AdFormat::Interstitial, std::move(placementId), autoLoad) {}

    // Asks to show an interstitial now; `resultCallback` comes once, on the
    // main thread: at once when refused or nothing is cached, else when the
    // ad has closed or failed.
    void Trigger(const std::string& scene, std::function<void(TriggerResult)> resultCallback,
                 PreProcessingFunc preProcessingFunc, TriggerParams triggerParams);

protected:
    void LoadAdImpl(const std::string& scene, Core::Api::SingleLoadedHandler onSingleLoadedEvent,
                    Core::Api::SessionCallback onSessionCallback,
                    const std::map<std::string, std::any>& extraParams) override;
};

}  // namespace Tarnwick::Api
