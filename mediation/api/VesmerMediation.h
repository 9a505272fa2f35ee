#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "analytics/events/MediationAdEvents.h"
#include "mediation/api/LocalExtraParams.h"
#include "mediation/api/Platform.h"
#include "mediation/api/ads/IMediationAd.h"

namespace Tarnwick::Core::Api {
class PluginExtraParams;
}

namespace Tarnwick::Api {

// What the mediation knows of the network behind a paid impression.
struct PaidExtraParams {
    std::string PlacementName;
    // For the mediation platform: the network that served the ad.
    std::string NetworkId;
    std::string NetworkName;
    std::string NetworkPlacement;
};

// AdFormat, AdValue and AdInfo of the notifications are declared with the
// events in the analytics layer, which listens without knowing this face.

// The mediation's static entry: it starts the engine, forwards the switches
// and the consent form, and raises the ad notifications. The game's calls
// (start-up, loads, shows) are recorded, so the game's side can be checked.
// Main thread.
class VesmerMediation {
public:
    // One call of the game, with the loader's extra parameters of that moment.
    struct Call {
        std::string Loader;  // "mediation", "banner", "interstitial", "reward"
        std::string Method;
        std::string Scene;
        LocalExtraParams ExtraParams;
        bool Flag = false;
    };

    static VesmerMediation& Instance();

    // Every single ad that loaded, the losing ones too.
    Corvelle::Analysis::AdInfoEvent& OnAdLoadedEvent() {
        return Corvelle::Analysis::MediationAdEvents::Instance().OnAdLoadedEvent;
    }
    // The winning ad of a load has loaded.
    Corvelle::Analysis::AdInfoEvent& OnWinnerAdLoadedEvent() {
        return Corvelle::Analysis::MediationAdEvents::Instance().OnWinnerAdLoadedEvent;
    }
    Corvelle::Analysis::AdInfoEvent& OnAdClickedEvent() {
        return Corvelle::Analysis::MediationAdEvents::Instance().OnAdClickedEvent;
    }
    // One paid impression, on the main thread; each handler runs in its own
    // try, so a failing one stops only itself.
    Corvelle::Analysis::AdInfoEvent& OnAdRevenuePaidEvent() {
        return Corvelle::Analysis::MediationAdEvents::Instance().OnAdRevenuePaidEvent;
    }

    // Starts the mediation once; `onCompleted` comes when the start-up has
    // ended, on a later frame.
    static void InitializeAsync(std::function<void()> onCompleted);
    static void SetDebugMode(bool debug);
    // A debug package, or the test runner's.
    static bool TestMode();
    bool UmpPrivacyOptionsRequired() const;
    void ShowUmpPrivacyOptionsForm();
    bool AdaptiveBanner() const;
    void SetAdaptiveBanner(bool adaptive);
    int GetAdaptiveBannerHeightInPx() const;

    // The engine's start-up has succeeded.
    bool IsInitialized() const;
    bool DebugMode() const { return _debugMode; }

    // The raisers the loaders and clients call.
    void AdLoadedEvent(const Core::MediationAdPtr& ad);
    void WinnerAdLoadedEvent(const Core::MediationAdPtr& ad);
    void AdClickedEvent(const Core::MediationAdPtr& ad);
    // One impression's revenue. In test mode a value up to 100000 reaches
    // the listeners as 100000; the caller's value stays as it was.
    void AdPaidEvent(const std::string& unitId, AdFormat adFormat, Platform platform, const AdValue& adValue,
                     const std::optional<PaidExtraParams>& extraParams);
    static AdInfo MediationAd2AdInfo(Core::IMediationAd& ad, const std::string& scene);

    const std::vector<Call>& Calls() const { return _calls; }
    // The calls of one loader and method, oldest first.
    std::vector<Call> CallsOf(const std::string& loader, const std::string& method) const;
    void Record(Call call);
    // Back to a mediation that was never started, for a fresh test: every
    // static of the mediation too (the stored preferences stay).
    void Reset();

private:
    std::vector<Call> _calls;
    bool _debugMode = false;
};

}  // namespace Tarnwick::Api
