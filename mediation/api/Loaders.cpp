#include <algorithm>
#include <memory>

#include "engine/core/Time.h"
#include "mediation/api/BannerLoader.h"
#include "mediation/api/InterstitialLoader.h"
#include "mediation/api/RewardLoader.h"
#include "mediation/api/VesmerMediation.h"

namespace Tarnwick::Aider {

namespace {
const char* LoaderName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "banner";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Reward: return "reward";
        case AdFormat::UnKnown: break;
    }
    return "banner";
}
}  // namespace

void FullScreenLoader::Load(const std::string& scene) {
    Tarnwick::Api::VesmerMediation::Instance().Record({LoaderName(GetAdFormat()), "Load", scene, LocalExtraParams, false});
}

}  // namespace Tarnwick::Aider

namespace Tarnwick::Api {

void BannerLoader::Load(const std::string& scene) { VesmerMediation::Instance().Record({"banner", "Load", scene, LocalExtraParams, false}); }

void BannerLoader::ShowBanner(const std::string& scene) {
    _meanBannerShown = true;
    VesmerMediation::Instance().Record({"banner", "ShowBanner", scene, LocalExtraParams, false});
}

void BannerLoader::HideBanner() {
    _meanBannerShown = false;
    VesmerMediation::Instance().Record({"banner", "HideBanner", {}, LocalExtraParams, false});
}

void InterstitialLoader::Trigger(const std::string& scene, std::function<void(TriggerResult)> resultCallback,
                                 PreProcessingFunc preProcessingFunc, TriggerParams triggerParams) {
    (void)triggerParams;  // nothing returns from the background in the stand-in
    VesmerMediation::Instance().Record({"interstitial", "Trigger", scene, LocalExtraParams, false});
    struct Run {
        bool asked = false;
        int shownAfterFrame = 0;
        std::shared_ptr<ZTSyncContextAwaiter> awaiter;
    };
    auto run = std::make_shared<Run>();
    PollEachFrame([run, resultCallback = std::move(resultCallback), pre = std::move(preProcessingFunc)] {
        auto finish = [&](TriggerResult r) {
            if (resultCallback) resultCallback(r);
            return true;
        };
        if (!run->asked) {
            run->asked = true;
            const auto& m = VesmerMediation::Instance();
            const bool ready = m.IsInitialized() && m.GetScenario().AdReady;
            auto awaiter = pre ? pre(ready) : nullptr;
            if (!ready) return finish(TriggerResult::Failure);
            run->awaiter = std::move(awaiter);
            run->shownAfterFrame = engine::Time::FrameCount();
            return false;
        }
        // The ad shows once the game's task is done, and closes a frame later.
        if (run->awaiter && !run->awaiter->IsCompleted()) {
            run->shownAfterFrame = engine::Time::FrameCount();
            return false;
        }
        if (engine::Time::FrameCount() <= run->shownAfterFrame) return false;
        return finish(TriggerResult::Success);
    });
}

void RewardLoader::TriggerWithProgress(const std::string& scene, float timeout, std::function<void(float)> progressCallback,
                                       std::function<void(TriggerResult)> resultCallback) {
    VesmerMediation::Instance().Record({"reward", "TriggerWithProgress", scene, LocalExtraParams, false});
    struct Run {
        double start = 0;
        double nextCheck = 0;
        bool shown = false;
    };
    auto run = std::make_shared<Run>();
    run->start = engine::Time::RealtimeSinceStartup();
    run->nextCheck = run->start;
    auto progress = [progressCallback](float p) {
        if (progressCallback) progressCallback(p);
    };
    progress(0.0f);
    PollEachFrame([run, timeout, progress, resultCallback = std::move(resultCallback)] {
        auto finish = [&](TriggerResult r) {
            if (resultCallback) resultCallback(r);
            return true;
        };
        const auto& m = VesmerMediation::Instance();
        if (run->shown) {
            switch (m.GetScenario().Reward) {
                case VesmerMediation::RewardOutcome::Rewarded: return finish(TriggerResult::ShowAndRewarded);
                case VesmerMediation::RewardOutcome::NotRewarded: return finish(TriggerResult::ShowNotRewarded);
                case VesmerMediation::RewardOutcome::Failed: return finish(TriggerResult::ShowFailure);
            }
        }
        if (!m.IsInitialized()) {
            progress(1.0f);
            return finish(TriggerResult::ShowFailure);
        }
        const double now = engine::Time::RealtimeSinceStartup();
        const double elapsed = now - run->start;
        if (now >= run->nextCheck) {
            run->nextCheck = now + 1.0;
            if (m.GetScenario().AdReady) {
                progress(1.0f);
                run->shown = true;  // the result comes when the ad closes, a frame later
                return false;
            }
        }
        if (timeout <= 0.0f || elapsed >= timeout) {
            progress(1.0f);
            return finish(TriggerResult::ShowFailure);
        }
        progress(std::clamp(static_cast<float>(elapsed / timeout), 0.0f, 1.0f));
        return false;
    });
}

}  // namespace Tarnwick::Api
