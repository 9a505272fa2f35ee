#pragma once
#include <functional>
#include <optional>

#include "engine/tasks/Task.h"
#include "platform/sdk/ConsentInformation.h"

namespace Tarnwick::Extension {

// Gathers the user's advertising consent before the mediation asks for ads,
// shows the privacy-options form on demand, keeps the analytics consent
// modes up to date and reports each step. Main thread.
class UmpController {
public:
    using OnComplete = std::function<void(std::optional<platform::sdk::FormError>)>;

    static platform::sdk::ConsentStatus ConsentStatus();
    // The SDK allows ads and the status is Obtained or NotRequired.
    static bool CanRequestAds();
    static bool PrivacyOptionsRequired();

    // Starts a gathering, or, while one runs, only notes `firstOpen`.
    // `onComplete` is called once, when the gathering has ended.
    static void GatherConsent(bool firstOpen, OnComplete onComplete);
    static void ShowPrivacyOptionsForm(OnComplete onComplete);
    static void ResetConsentInformation();

    // One update at a time: a second waits for the first to end.
    static engine::Task<> UpdateConsentMode();
    static bool IsConsentModeUpdating();

    // A new run.
    static void Reset();

private:
    static void InnerGatherConsent();

public:
    // The gathering again, once the network is back.
    static void InnerGatherConsentForRetry();

private:
    static void Complete(std::optional<platform::sdk::FormError> formError, bool netAvailableWhenUpdate);
    static void UpdateIOSAttApprovalStatus();
};

// Whether the user refused the privacy policy.
class PrivacyModule {
public:
    static bool IsPrivacyRefused();
};

}  // namespace Tarnwick::Extension
