#include "platform/sdk/ConsentInformation.h"

#include <atomic>

namespace platform::sdk {
namespace {

std::atomic<ConsentStatus> gConsent{ConsentStatus::Unknown};
std::atomic<PrivacyOptionsRequirementStatus> gPrivacy{PrivacyOptionsRequirementStatus::Unknown};

}  // namespace

ConsentStatus ConsentInformation::GetConsentStatus() { return gConsent; }
PrivacyOptionsRequirementStatus ConsentInformation::GetPrivacyOptionsRequirementStatus() { return gPrivacy; }
void ConsentInformation::SetConsentStatus(ConsentStatus status) { gConsent = status; }
void ConsentInformation::SetPrivacyOptionsRequirementStatus(PrivacyOptionsRequirementStatus status) { gPrivacy = status; }

void ConsentInformation::Reset() {
    gConsent = ConsentStatus::Unknown;
    gPrivacy = PrivacyOptionsRequirementStatus::Unknown;
}

}  // namespace platform::sdk
