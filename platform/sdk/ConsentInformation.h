#pragma once

namespace platform::sdk {

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
enum class PrivacyOptionsRequirementStatus { Unknown = 0, NotRequired = 1, Required = 2 };

// Stands in for the consent form's state (the User Messaging Platform):
// both statuses Unknown until a test sets them. Safe from any thread.
class ConsentInformation {
public:
    static ConsentStatus GetConsentStatus();
    static PrivacyOptionsRequirementStatus GetPrivacyOptionsRequirementStatus();

    static void SetConsentStatus(ConsentStatus status);
    static void SetPrivacyOptionsRequirementStatus(PrivacyOptionsRequirementStatus status);
    static void Reset();
};

}  // namespace platform::sdk
