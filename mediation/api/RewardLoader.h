#pragma once
#include <functional>
#include <memory>
#include <string>

#include "mediation/api/AbsAdLoader.h"
#include "mediation/engine/session/CancelToken.h"

namespace Tarnwick::Api {

// What a caller may cancel.
class ICancelToken {
public:
    virtual ~ICancelToken() = default;
    virtual void Cancel() = 0;
    virtual bool IsCancelled() const = 0;
};

class RewardLoader : public Tarnwick::Aider::FullScreenLoader {
public:
    enum class TriggerResult { ShowAndRewarded = 0, ShowNotRewarded = 1, ShowFailure = 2 };

    // The game's handle on one TriggerWithProgress: a cancel ends the wait
    // with ShowFailure; once the trigger is complete it does nothing.
    class TriggerWithProgressToken : public ICancelToken {
    public:
        void Cancel() override;
        bool IsCancelled() const override { return _cancelToken->IsCancelled(); }
        void NotifyComplete() { _isComplete = true; }
        bool IsComplete() const { return _isComplete; }
        void Register(std::function<void()> action) { _cancelToken->Register(std::move(action)); }

    private:
        std::shared_ptr<Core::CancelToken> _cancelToken = Core::CancelToken::Create();
        bool _isComplete = false;
    };

    RewardLoader(std::string placementId, bool autoLoad)
        : FullScreenLoader(Tarnwick::Aider::AdFormat::Reward, std::move(placementId), autoLoad) {}

    // Shows a cached ad now; the result comes once, on the main thread.
    void Trigger(const std::string& scene, std::function<void(TriggerResult)> resultCallback);
    // Waits at most `timeout` seconds (unscaled) for an ad, reporting the
    // elapsed share: 0 at once, then each frame, 1 before the ad shows or the
    // wait gives up. `resultCallback` comes once, on the main thread.
    std::shared_ptr<TriggerWithProgressToken> TriggerWithProgress(const std::string& scene, float timeout,
                                                                  std::function<void(float)> progressCallback,
                                                                  std::function<void(TriggerResult)> resultCallback);
    static void TransformResult(bool rewarded, const Core::AdErrorPtr& error,
                                const std::function<void(TriggerResult)>& callback);

protected:
    void LoadAdImpl(const std::string& scene, Core::Api::SingleLoadedHandler onSingleLoadedEvent,
                    Core::Api::SessionCallback onSessionCallback,
                    const std::map<std::string, std::any>& extraParams) override;

private:
    struct ProgressRun;
    engine::Task<> WaitWithProgress(std::shared_ptr<ProgressRun> run);
    void FinishWithProgress(const std::shared_ptr<ProgressRun>& run, const Core::MediationAdPtr& ad,
                            const Core::AdErrorPtr& error);
};

}  // namespace Tarnwick::Api
