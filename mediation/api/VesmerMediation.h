#pragma once
#include <functional>
#include <string>
#include <vector>

#include "analytics/events/MediationAdEvents.h"
#include "mediation/api/LocalExtraParams.h"

namespace Tarnwick::Api {

// AdFormat, AdValue and AdInfo of the notifications are declared with the
// events in the analytics layer, which listens without knowing this face.

// The mediation's static entry. Until the mediation engine is linked in, it
// answers from a scenario (set by tests; by default initialised with no ad
// ready) and records every call, so the game's side can be checked.
class VesmerMediation {
public:
    // How a rewarded ad that is shown ends.
    enum class RewardOutcome { Rewarded, NotRewarded, Failed };

    // What the mediation finds when it is asked.
    struct Scenario {
        bool Initialized = true;
        bool AdReady = false;
        RewardOutcome Reward = RewardOutcome::Rewarded;
        bool PrivacyOptionsRequired = false;
    };

    // One call of the game, with the loader's extra parameters of that moment.
    struct Call {
        std::string Loader;  // "mediation", "banner", "interstitial", "reward"
        std::string Method;
        std::string Scene;
        LocalExtraParams ExtraParams;
        bool Flag = false;
    };

    static VesmerMediation& Instance();

    // The winning ad of a load has loaded.
    Corvelle::Analysis::AdInfoEvent& OnWinnerAdLoadedEvent() {
        return Corvelle::Analysis::MediationAdEvents::Instance().OnWinnerAdLoadedEvent;
    }
    // One paid impression, on the main thread; each handler runs in its own
    // try, so a failing one stops only itself.
    Corvelle::Analysis::AdInfoEvent& OnAdRevenuePaidEvent() {
        return Corvelle::Analysis::MediationAdEvents::Instance().OnAdRevenuePaidEvent;
    }

    // Starts the initialisation once; `onCompleted` comes on a later frame.
    static void InitializeAsync(std::function<void()> onCompleted);
    static void SetDebugMode(bool debug);
    // A debug package, or the test runner's.
    static bool TestMode();
    bool UmpPrivacyOptionsRequired() const;
    void ShowUmpPrivacyOptionsForm();

    bool IsInitialized() const { return _initialized; }
    bool DebugMode() const { return _debugMode; }

    void SetScenario(const Scenario& scenario) { _scenario = scenario; }
    const Scenario& GetScenario() const { return _scenario; }
    const std::vector<Call>& Calls() const { return _calls; }
    // The calls of one loader and method, oldest first.
    std::vector<Call> CallsOf(const std::string& loader, const std::string& method) const;
    void Record(Call call);
    // Back to a mediation that was never started, for a fresh test: every
    // static of the mediation too (the stored preferences stay).
    void Reset();

private:
    Scenario _scenario;
    std::vector<Call> _calls;
    bool _initStarted = false;
    bool _initialized = false;
    bool _debugMode = false;
};

// Runs `step` on the main thread on a later frame than this one.
void PostToLaterFrame(std::function<void()> step);
// Calls `poll` on the main thread once a frame, from the next frame on,
// until it returns true; an exception ends it and is logged.
void PollEachFrame(std::function<bool()> poll);

}  // namespace Tarnwick::Api
