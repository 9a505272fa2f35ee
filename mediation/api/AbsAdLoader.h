#pragma once
#include <any>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "analytics/events/MediationAdEvents.h"
#include "engine/core/Event.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "mediation/api/AdPosition.h"
#include "mediation/api/LocalExtraParams.h"
#include "mediation/api/ads/IMediationAd.h"
#include "mediation/api/internal/IMediationApi.h"
#include "mediation/engine/results/IAdErrorClient.h"

namespace Tarnwick::Api {
class ZTSyncContextAwaiter;
}

namespace Tarnwick::Aider {

using Tarnwick::Api::AdFormat;
class AdCacheHolder;

// What every loader holds: its format, its placement, and the extra
// parameters that go with its next show request.
class AbsAdLoader {
public:
    AbsAdLoader(AdFormat format, std::string placementId) : _adFormat(format), _placementId(std::move(placementId)) {}
    virtual ~AbsAdLoader() = default;
    AbsAdLoader(const AbsAdLoader&) = delete;
    AbsAdLoader& operator=(const AbsAdLoader&) = delete;

    AdFormat GetAdFormat() const { return _adFormat; }
    const std::string& PlacementId() const { return _placementId; }

    Tarnwick::Api::LocalExtraParams LocalExtraParams;

    // Ends every loader routine at its next step (the mediation's reset:
    // a new run starts with none left over). Main thread.
    static void EndRoutines();

protected:
    // The run's token: cancelled by EndRoutines.
    static engine::CancellationToken RunToken();
    // `wait` (an engine wait given `end` too), ended as cancelled at once
    // when `end` or the run's token is cancelled, so no routine is left
    // suspended on a wait the frame loop will never poll again.
    static engine::Task<> Endable(engine::Task<> wait, const engine::CancellationToken& end = {});
    // Expires with the loader, so a routine that resumes later sees it gone.
    std::weak_ptr<const bool> Life() const { return _life; }

private:
    AdFormat _adFormat;
    std::string _placementId;
    std::shared_ptr<const bool> _life = std::make_shared<const bool>(true);
};

// Keeps interstitial or rewarded ads loaded for one placement, retrying with
// back-off, and shows the best cached ad on a trigger. Main thread.
class FullScreenLoader : public AbsAdLoader {
public:
    // (success, error): error is none on success.
    using ResultCallback = std::function<void(bool, const Core::AdErrorPtr&)>;
    // Told whether an ad was taken; returns what the show waits for, or none.
    using PreProcessingFunc = std::function<std::shared_ptr<Tarnwick::Api::ZTSyncContextAwaiter>(bool)>;

    // A second auto-load loader of one format throws std::invalid_argument.
    FullScreenLoader(AdFormat format, std::string placementId, bool autoLoad);
    ~FullScreenLoader() override;

    // Starts loading an ad; main thread only; no result.
    void Load(const std::string& scene);
    bool AutoLoad() const { return _autoLoad; }
    bool IsReady() const;
    // Takes the best ad out of the cache; none when nothing is ready.
    Core::MediationAdPtr TryGetAd() const;
    bool IsAutoRetrying() const { return _isAutoRetrying; }
    bool IsAdRequesting() const { return _isAdRequesting; }

    // The formats that have a loader with auto-load.
    static const std::map<AdFormat, bool>& AutoLoadForFormatDict() { return AutoLoadDict(); }
    // Raised on the main thread when a full-screen show starts or ends.
    static engine::Event<bool>& OnFullscreenAdDisplayStateChanged();
    // A full-screen ad is on the screen. Read from the plug-in's thread too.
    static bool IsFullscreenAdDisplaying() { return _isFullscreenAdDisplaying.load(); }
    // Main thread; raises the event when the value changes.
    static void UpdateFullscreenAdDisplayState(bool displaying);
    // False with 40006 before the start-up completed, 40004 right after a
    // return to the foreground.
    static bool CanTriggerFullscreenAd(const Core::TriggerData& triggerData, Core::AdErrorPtr& error);
    static bool IsInitializeComplete();
    // Tests: no show on the screen.
    static void Reset();

protected:
    virtual void LoadAdImpl(const std::string& scene, Core::Api::SingleLoadedHandler onSingleLoadedEvent,
                            Core::Api::SessionCallback onSessionCallback,
                            const std::map<std::string, std::any>& extraParams) = 0;

    void StartLoad(const std::string& scene, bool internalRetryCall);
    void TriggerInner(const std::string& scene, ResultCallback resultCallback, PreProcessingFunc preProcessingFunc,
                      Tarnwick::Api::TriggerParams triggerParams);
    void ShowFullScreenAdWithTriggerEvent(const std::shared_ptr<Core::TriggerData>& triggerData,
                                          const Core::MediationAdPtr& ad, ResultCallback callback);
    void ShowFullScreenAd(const std::shared_ptr<Core::TriggerData>& triggerData, const Core::MediationAdPtr& ad,
                          ResultCallback callback);
    // The trigger as the ad analytics hear of it, with the cache counted as
    // if the shown ad were still in it.
    void CallFullScreenTriggerEvent(const std::shared_ptr<Core::TriggerData>& triggerData,
                                    const Core::MediationAdPtr& ad);
    // The cache info CallFullScreenTriggerEvent reports: "<L1>_<L2>".
    std::string TriggerCacheInfo(const Core::MediationAdPtr& ad) const;

private:
    static std::map<AdFormat, bool>& AutoLoadDict();
    engine::Task<> TryLoadAutoRetry(std::string scene);
    engine::Task<> LoadFullScreenAdSingle(std::string scene, bool callByUser);
    engine::Task<> TriggerAfterPreProcessing(std::shared_ptr<Core::TriggerData> triggerData, Core::MediationAdPtr ad,
                                             std::shared_ptr<Tarnwick::Api::ZTSyncContextAwaiter> awaiter,
                                             ResultCallback callback);
    void AfterTakingAd(const std::shared_ptr<Core::TriggerData>& triggerData, const Core::MediationAdPtr& ad,
                       const ResultCallback& callback);

    static inline std::atomic<bool> _isFullscreenAdDisplaying{false};
    std::shared_ptr<AdCacheHolder> _adCacheHolder;
    bool _autoLoad;
    bool _isAutoRetrying = false;
    bool _isAdRequesting = false;
};

}  // namespace Tarnwick::Aider
