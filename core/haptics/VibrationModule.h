#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/haptics/IVibration.h"
#include "core/runtime/PackageModule.h"

namespace Plinthar::Kit::Vibrate {

// The haptics package: hands each request to its platform services. It has
// no settings switches and no logger, so it starts silently and logs nothing.
class VibrationModule : public GameServices::PackageModule, public IVibration {
public:
    std::string Id() const override { return "VibrationModule"; }
    std::shared_ptr<GameServices::ILogger> Logger() override { return nullptr; }

    // Every service is asked, even after one said true; the answers are ORed.
    bool Haptic(HapticMode mode) override;
    bool VibrateCustomLevel(int level) override;
    // The first service that says true answers; the rest are not asked.
    bool HasVibrator() override;
    bool HasAmplitudeControl() override;
    void Cancel() override;

    // The platform services in the order they were added (tests add their own).
    void AddService(std::shared_ptr<IVibration> service) { _vibrations.push_back(std::move(service)); }
    const std::vector<std::shared_ptr<IVibration>>& Services() const { return _vibrations; }

protected:
    void Init() override;

private:
    void RegisterServices();
    std::vector<std::shared_ptr<IVibration>> _vibrations;
};

}  // namespace Plinthar::Kit::Vibrate
