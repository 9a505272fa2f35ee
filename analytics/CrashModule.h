#pragma once
#include <memory>
#include <string>

#include <optional>
#include "core/runtime/PackageModule.h"
#include "core/runtime/PackageExtension.h"

namespace Corvelle::Analysis {

// The crash-report service's face; it has no operations.
class ICrashService : public virtual Plinthar::GameServices::IAPI {};

// Crash keys for later crash reports. An extension with no host, so the
// registry starts it like a module.
class CrashModule : public Plinthar::GameServices::PackageExtension, public ICrashService {
public:
    CrashModule();
    std::string Id() const override { return "CrashModule"; }
    std::shared_ptr<Plinthar::GameServices::ILogger> Logger() override { return logger_; }
    std::optional<std::string> PackageId() const override { return std::nullopt; }
protected:
    void Init() override;

private:
    std::shared_ptr<Plinthar::GameServices::ILogger> logger_;
};

}  // namespace Corvelle::Analysis
