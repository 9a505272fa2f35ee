#pragma once
#include <memory>
#include <string>

#include "analytics/AnalysisSetting.h"
#include "core/runtime/PackageModule.h"
#include "core/runtime/PackageExtension.h"
#include "core/analysis/IAnalysis.h"

namespace Corvelle::Analysis {

// The player's answer to the privacy terms.
class IPrivacy : public virtual Plinthar::GameServices::IAPI {
public:
    virtual bool PrivacyIsRefused() const = 0;
    virtual void SetPrivacyIsRefused(bool refused) = 0;
    virtual float PrivacyAgreedVersion() const = 0;
    virtual float PrivacyVersion() const = 0;
};

// The privacy package. Its settings are the analysis settings' PrivacySetting.
// The version the player agreed to is kept in stored preferences; answering
// the terms (refused set to false) agrees to the current version.
class PrivacyModule : public Plinthar::GameServices::PackageModule, public IPrivacy {
public:
    PrivacyModule();
    std::string Id() const override { return "PrivacyModule"; }
    std::shared_ptr<Plinthar::GameServices::ILogger> Logger() override { return logger_; }
    static constexpr const char* AgreedVersionKey = "PrivacyAgreedVersion";

    bool PrivacyIsRefused() const override { return privacyIsRefused_; }
    // The registered privacy package's answer; false when none is registered.
    static bool IsPrivacyRefused();
    void SetPrivacyIsRefused(bool refused) override;
    float PrivacyAgreedVersion() const override;
    float PrivacyVersion() const override;

private:
    bool privacyIsRefused_ = false;

protected:
    void Init() override;

private:
    std::shared_ptr<Plinthar::GameServices::ILogger> logger_;
};

}  // namespace Corvelle::Analysis
