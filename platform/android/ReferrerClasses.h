#pragma once
#include <optional>
#include <string>

namespace platform::android {

// The maker's referrer classes, as stand-ins. Nothing reports a referrer
// unless a test does.
//   "...MetaInstallReferrer"  getInstallReferrer(appId): recorded only
//   "...Manager"              constructed without arguments; static
//                             getReferrer(callback) keeps the callback proxy
//   "...CampaignClient"       getCampaign: none unless set
//   "...ConversionTrackingAndRemarketingHelper"
//                             getPath, getUserAgent: empty unless set
class ReferrerClasses {
public:
    static constexpr const char* MetaInstallReferrer = "com.game.util.firebase.referrer.MetaInstallReferrer";
    static constexpr const char* Manager = "com.game.util.firebase.referrer.Manager";
    static constexpr const char* CampaignClient = "com.game.util.firebase.referrer.CampaignClient";
    static constexpr const char* ConversionHelper =
        "com.game.util.firebase.referrer.ConversionTrackingAndRemarketingHelper";
    static constexpr const char* CallBack = "com.game.util.firebase.referrer.CallBack";

    // Registers each class not registered yet.
    static void Install();

    static void SetCampaign(std::optional<std::string> campaign);
    static void SetPath(std::string path);
    static void SetUserAgent(std::string userAgent);
    // Whether getReferrer has handed over a callback.
    static bool HasCallback();
    // Calls the kept callback's onSuccess or onError from another thread, as
    // the plugin does, and returns once the call has returned.
    static void AnswerSuccess(const std::optional<std::string>& referrer);
    static void AnswerError(const std::string& message);
    // No overrides, no callback (tests).
    static void Reset();
};

}  // namespace platform::android
