#pragma once
#include <memory>
#include <optional>
#include <string>

#include "analytics/PrivacyModule.h"
#include "core/runtime/PackageService.h"
#include "engine/tasks/Task.h"

namespace Corvelle::Analysis {

// Learns the newest published terms version from the policy page's
// companion page, at most once a day. The page's host comes from the data
// folder's "ServiceEndpoints.json" ("PrivacyVersionHost"); without one
// nothing is fetched.
class PrivacyCheckService : public Plinthar::GameServices::PackageService<PrivacyModule> {
public:
    static constexpr std::int64_t CheckInterval = 86'400'000;

    PrivacyCheckService(PrivacyModule* module, std::shared_ptr<Plinthar::Archive::IJsonArchive<PrivacyProcessInfo>> storage);
    ~PrivacyCheckService() override;

    bool Enable() const override;
    std::string ServiceTag() const override { return "PrivacyCheckService"; }
    const std::string& VersionUrl() const { return versionUrl_; }

    // The version text of a page: the description meta tag's content without
    // "version", up to '#'. Nothing when the tag is missing.
    static std::optional<std::string> FindDescription(const std::string& page);
    // An invariant decimal (white space, sign, point, exponent); nothing
    // unless it is a finite 32-bit real.
    static std::optional<float> ParseVersion(const std::string& text);
    // The version page's address: the host with the policy address's path
    // and "-version"; empty without a usable host.
    static std::string MakeVersionUrl(const std::string& host, const std::string& policyUrl);

protected:
    void OnInitializing(PrivacyModule* module) override;

private:
    engine::Task<> StartCheck(float settingsVersion);
    void OnFetchSuccess(float latestVersion, float settingVersion);
    void OnFetchError(const std::string& error);

    std::shared_ptr<Plinthar::Archive::IJsonArchive<PrivacyProcessInfo>> storage_;
    std::string versionUrl_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Corvelle::Analysis
