#pragma once
#include <memory>
#include <string>

#include "core/haptics/IVibration.h"
#include "core/runtime/PackageModule.h"

namespace Plinthar::Kit::Vibrate {

// The haptics package. It has no module settings and no logger, so its
// status changes are silent.
class VibrationModule : public GameServices::PackageModule, public IVibration {
public:
    std::string Id() const override { return "VibrationModule"; }
    std::shared_ptr<GameServices::ILogger> Logger() override { return nullptr; }

protected:
    void Init() override;
};

}  // namespace Plinthar::Kit::Vibrate
