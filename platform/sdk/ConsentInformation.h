#pragma once
#include <functional>
#include <optional>
#include <string>

namespace platform::sdk {

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
enum class PrivacyOptionsRequirementStatus { Unknown = 0, NotRequired = 1, Required = 2 };

// An error of the consent SDK: an update that failed, or a form that did not show.
struct FormError {
    int ErrorCode = 0;
    std::string Message;
};

using ConsentCallback = std::function<void(std::optional<FormError>)>;

// How the consent SDK's stand-in answers. The default is a user outside the
// consent regions: an update answers "not required" and ads may be asked.
struct ConsentScript {
    // What an update finds.
    ConsentStatus Status = ConsentStatus::NotRequired;
    PrivacyOptionsRequirementStatus PrivacyOptions = PrivacyOptionsRequirementStatus::NotRequired;
    bool CanRequestAds = true;
    std::optional<FormError> UpdateError;
    // An update that never answers.
    bool UpdateSilent = false;
    // What the consent form leaves when the user closes it.
    ConsentStatus StatusAfterForm = ConsentStatus::Obtained;
    bool CanRequestAdsAfterForm = true;
    std::optional<FormError> FormResult;
};

// Stands in for the User Messaging Platform's consent information. Both
// statuses stay Unknown and no ad may be asked until an update has answered
// (or a test sets them). Each answer comes on a later frame on the main
// thread; without a network an update fails with code 2. Safe from any thread.
class ConsentInformation {
public:
    static ConsentStatus GetConsentStatus();
    static PrivacyOptionsRequirementStatus GetPrivacyOptionsRequirementStatus();
    static bool CanRequestAds();

    // Asks the consent server; `onDone` gets the error, if any.
    static void Update(ConsentCallback onDone);
    // Shows the consent form when the status is Required; `onDismissed`
    // comes when it is closed (at once on a later frame when none shows).
    static void LoadAndShowConsentFormIfRequired(ConsentCallback onDismissed);
    // The privacy-options form; `onDismissed` when it is closed.
    static void ShowPrivacyOptionsForm(ConsentCallback onDismissed);
    // What the SDK's reset does: the statuses back to Unknown.
    static void ResetConsentInformation();

    // Tests: the script, and what was asked.
    static void SetScript(ConsentScript script);
    static ConsentScript Script();
    static int UpdateCount();
    static int ConsentFormsShown();
    static int PrivacyFormsShown();

    static void SetConsentStatus(ConsentStatus status);
    static void SetPrivacyOptionsRequirementStatus(PrivacyOptionsRequirementStatus status);
    static void SetCanRequestAds(bool canRequestAds);
    // Statuses, script and counts as a fresh install has them.
    static void Reset();
};

}  // namespace platform::sdk
