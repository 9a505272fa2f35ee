#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/logging/LogLevel.h"
#include "core/settings/PackageModuleSettings.h"

namespace Corvelle::Analysis {

using Plinthar::GameServices::LogLevel;

enum class PrivacyType { DefaultAgree = 0, AgreeOrRefused = 1 };

// The privacy terms the privacy module asks the player to agree to.
class PrivacySetting {
public:
    Analysis::PrivacyType PrivacyType = Analysis::PrivacyType::DefaultAgree;
    float PrivacyVersion = 1.0f;
    std::string TermsOfServiceUrl;
    std::string PrivacyPolicyUrl;
};

class FirebaseSetting {
public:
    bool Enable = true;
    Plinthar::GameServices::LogLevel LogLevel = Plinthar::GameServices::LogLevel::All;
};

class FacebookSetting {
public:
    bool Enable = true;
    Plinthar::GameServices::LogLevel LogLevel = Plinthar::GameServices::LogLevel::All;
};

// The attribution SDK's settings. DevKey is a credential: it is shipped in
// a configuration file, not in code, and every text form masks it.
class AppsFlyerSetting {
public:
    bool Enable = true;
    Plinthar::GameServices::LogLevel LogLevel = Plinthar::GameServices::LogLevel::All;
    std::string DevKey;
    std::string AppId;

    std::string ToString() const;
    // The first two and last two characters, the rest as '*'; a key of four
    // characters or fewer is all '*'.
    static std::string Mask(const std::string& key);
};

// One event limited to a time window (periodic reports).
struct ConfigKeyValue {
    std::string Key;
    long long Duration = 0;
};

// The analysis package's settings.
class AnalysisSetting : public Plinthar::GameServices::PackageModuleSettings<AnalysisSetting> {
public:
    std::shared_ptr<Analysis::PrivacySetting> PrivacySetting = std::make_shared<Analysis::PrivacySetting>();
    std::shared_ptr<Analysis::FirebaseSetting> FirebaseSetting = std::make_shared<Analysis::FirebaseSetting>();
    std::shared_ptr<Analysis::FacebookSetting> FacebookSetting = std::make_shared<Analysis::FacebookSetting>();
    std::shared_ptr<Analysis::AppsFlyerSetting> AppsFlyerSetting = std::make_shared<Analysis::AppsFlyerSetting>();
    std::vector<ConfigKeyValue> PeriodicReportConfiguration;

    // Always false for this package.
    bool Debug() const override { return false; }
    void SetDebug(bool) override {}
    std::string ToString() const override;
};

}  // namespace Corvelle::Analysis
