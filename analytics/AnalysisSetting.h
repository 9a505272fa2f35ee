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

    std::string ToString() const;
};

// Firebase Analytics always runs: writes to Enable are ignored.
class FirebaseSetting {
public:
    bool Enable() const { return true; }
    void SetEnable(bool) {}
    bool IsValid() const { return true; }
    Plinthar::GameServices::LogLevel LogLevel = Plinthar::GameServices::LogLevels::Default;

    std::string ToString() const;
};

// The Facebook SDK always runs: writes to Enable are ignored. Its app id and
// client token are the SDK's own settings.
class FacebookSetting {
public:
    bool Enable() const { return true; }
    void SetEnable(bool) {}
    bool IsValid() const { return true; }
    Plinthar::GameServices::LogLevel LogLevel = Plinthar::GameServices::LogLevels::Default;

    // The client token is a credential: masked.
    std::string ToString() const;
};

// The attribution SDK's settings. DevKey is a credential: it is shipped in
// a configuration file, not in code, and every text form masks it.
class AppsFlyerSetting {
public:
    bool Enable = true;
    Plinthar::GameServices::LogLevel LogLevel = Plinthar::GameServices::LogLevels::Default;
    std::string DevKey;
    std::string AppId;

    // A key; on Apple platforms also an app id.
    bool IsValid() const;
    std::string ToString() const;
    // The first two and last two characters, the rest as '*'; a key of four
    // characters or fewer is all '*'.
    static std::string Mask(const std::string& key);
};

// The reference time of a periodic report's window.
enum class TickType { FirstOpenTime = 0, FirstInstallTime = 1, LastUpdateTime = 2, FirstSendTime = 3 };
std::string ToString(TickType type);

// One event limited to a time window (periodic reports): Duration hours
// from the TickType's time.
struct ConfigKeyValue {
    std::string Key;
    Analysis::TickType TickType = Analysis::TickType::FirstOpenTime;
    long long Duration = 0;

    // "Key：k Util TickType n hours."
    std::string ToString() const;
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
    // The Facebook app id and the attribution settings; each failure is one
    // line in the engine's error log.
    bool IsValid() const;
    std::string ToString() const override;
};

}  // namespace Corvelle::Analysis
