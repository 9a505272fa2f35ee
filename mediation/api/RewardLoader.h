#pragma once
#include <functional>
#include <string>

#include "mediation/api/AbsAdLoader.h"

namespace Tarnwick::Api {

class RewardLoader : public Tarnwick::Aider::FullScreenLoader {
public:
    enum class TriggerResult { ShowAndRewarded = 0, ShowNotRewarded = 1, ShowFailure = 2 };

    RewardLoader(std::string placementId, bool autoLoad)
        : FullScreenLoader(Tarnwick::Aider::AdFormat::Reward, std::move(placementId), autoLoad) {}

    // Waits at most `timeout` seconds of real time for an ad, reporting the
    // elapsed share: 0 at once, then each frame, 1 before the ad shows or the
    // wait gives up. `resultCallback` comes once, on the main thread.
    void TriggerWithProgress(const std::string& scene, float timeout, std::function<void(float)> progressCallback,
                             std::function<void(TriggerResult)> resultCallback);
};

}  // namespace Tarnwick::Api
