#pragma once
#include <memory>
#include <string>

#include "analytics/AnalysisSetting.h"
#include "core/runtime/PackageModule.h"
#include "core/runtime/PackageExtension.h"

namespace Corvelle::Analysis {

// The attribution SDK's public face.
class IAttribution : public virtual Plinthar::GameServices::IAPI {};

// The attribution package: the install's source and campaign. Its settings
// are the analysis settings' AppsFlyerSetting.
class AttributeModule : public Plinthar::GameServices::PackageModule, public IAttribution {
public:
    AttributeModule();
    std::string Id() const override { return "AttributeModule"; }
    std::shared_ptr<Plinthar::GameServices::ILogger> Logger() override { return logger_; }

protected:
    void Init() override;

private:
    std::shared_ptr<Plinthar::GameServices::ILogger> logger_;
};

}  // namespace Corvelle::Analysis
