#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace Pellucid {

// The consent-mode switch, an asset built into the app. The four defaults
// are carried but not read.
struct GoogleConsentModeSettings {
    bool enableGoogleConsentMode = false;
    bool defaultAllowAnalyticsStorage = false;
    bool defaultAllowAdStorage = false;
    bool defaultAllowAdPersonalizationSignals = false;
    bool defaultAllowAdUserData = false;

    // From the asset's JSON object; throws on anything else.
    static std::shared_ptr<GoogleConsentModeSettings> FromJson(const std::vector<std::uint8_t>& bytes);
};

}  // namespace Pellucid
