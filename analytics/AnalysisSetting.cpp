/*
 * Writes the package's settings as text for logs and decides whether they are complete enough to
 * use. AnalysisSetting::ToString joins the text of its parts, and credentials pass through
 * AppsFlyerSetting::Mask on the way. AnalysisSetting::IsValid checks the Facebook app id first and
 * then asks AppsFlyerSetting::IsValid.
 */
#include "analytics/AnalysisSetting.h"

#include "engine/core/AppInfo.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "platform/sdk/FacebookSdk.h"

namespace Corvelle::Analysis {

using Plinthar::GameServices::ToString;

std::string PrivacySetting::ToString() const {
    // The field PrivacyType shares its enum's name; before "::" the language looks up types only,
    // so the right-hand side still means the enum. A value other than AgreeOrRefused prints as
    // DefaultAgree.
    return engine::Format("{0}: {1}\n{2}: {3}\n {4}: {5}\n {6}: {7}", "PrivacyType",
                          PrivacyType == PrivacyType::AgreeOrRefused ? "AgreeOrRefused" : "DefaultAgree",
                          "PrivacyVersion", PrivacyVersion, "TermsOfServiceUrl", TermsOfServiceUrl,
                          "PrivacyPolicyUrl", PrivacyPolicyUrl);
}

std::string FirebaseSetting::ToString() const {
    // The full qualification is needed: inside the class a plain ToString finds the member, which
    // takes no argument.
    return engine::Format(" {0}: {1}", "LogLevel", Plinthar::GameServices::ToString(LogLevel));
}

std::string FacebookSetting::ToString() const {
    return engine::Format("{0}:{1},Facebook AppId: {2},FacebookClientToken:{3}", "LogLevel",
                          Plinthar::GameServices::ToString(LogLevel), platform::sdk::FacebookSdk::AppId(),
                          AppsFlyerSetting::Mask(platform::sdk::FacebookSdk::ClientToken()));
}

bool AppsFlyerSetting::IsValid() const {
    if (DevKey.empty()) return false;
    if (engine::AppInfo::Platform() == engine::RuntimePlatform::IOS && AppId.empty()) return false;
    return true;
}

std::string AppsFlyerSetting::Mask(const std::string& key) {
    // Short keys must leave here: size() is unsigned, so for 3 characters size() - 4 below would
    // wrap to a huge count. With 8 characters, "abcdefgh" becomes "ab****gh".
    if (key.size() <= 4) return std::string(key.size(), '*');
    return key.substr(0, 2) + std::string(key.size() - 4, '*') + key.substr(key.size() - 2);
}

std::string AppsFlyerSetting::ToString() const {
    // Emptiness is tested before masking, since Mask turns an empty key into empty text and the
    // log would not show that it is unset.
    return engine::Format("{0}: {1}, {2}: {3}, {4}: {5}", "LogLevel", Plinthar::GameServices::ToString(LogLevel),
                          "DevKey", DevKey.empty() ? std::string("未配置") : Mask(DevKey), "AppId",
                          AppId.empty() ? std::string("未配置") : AppId);
}

std::string ToString(TickType type) {
    switch (type) {
        case TickType::FirstOpenTime: return "FirstOpenTime";
        case TickType::FirstInstallTime: return "FirstInstallTime";
        case TickType::LastUpdateTime: return "LastUpdateTime";
        case TickType::FirstSendTime: return "FirstSendTime";
    }
    // Reached by a number outside the enum, such as one cast from configuration: 7 prints as "7".
    return std::to_string(static_cast<int>(type));
}

std::string ConfigKeyValue::ToString() const {
    return engine::Format("{0}：{1} Util {2} {3} hours.", "Key", Key, Analysis::ToString(TickType), Duration);
}

bool AnalysisSetting::IsValid() const {
    const auto appId = platform::sdk::FacebookSdk::AppId();
    // An app id of "0" counts as unset, like an empty one. The check stops at the first failure,
    // so a call logs one error at most, and the attribution settings go unchecked while the app id
    // is bad.
    if (appId.empty() || appId == "0") {
        engine::Debug::LogError("Facebook SDK has invalidate appId.");
        return false;
    }
    if (!AppsFlyerSetting || !AppsFlyerSetting->IsValid()) {
        engine::Debug::LogError("AppsFlyer SDK has invalidate settings.");
        return false;
    }
    return true;
}

std::string AnalysisSetting::ToString() const {
    std::string text = engine::Format("{0}\n {1}:\n {2}\n", PackageModuleSettings::ToString(), "PrivacySetting",
                                      PrivacySetting->ToString());
    text += engine::Format(" {0}:\n   {1}\n", "FirebaseSetting", FirebaseSetting->ToString());
    text += engine::Format("{0}: {1}", "FacebookSetting", FacebookSetting->ToString()) + "\n";
    text += "AppsFlyerSetting:\n";
    // This part may be null and then prints as "null"; the three parts above are dereferenced
    // directly and must be set.
    text += (AppsFlyerSetting ? AppsFlyerSetting->ToString() : std::string("null")) + "\n";
    text += "PeriodicReportConfiguration:\n";
    for (const auto& entry : PeriodicReportConfiguration) text += entry.ToString() + "\n";
    return text;
}

}  // namespace Corvelle::Analysis
