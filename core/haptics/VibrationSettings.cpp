#include "core/haptics/VibrationSettings.h"

#include "engine/core/Format.h"

namespace Plinthar::Kit::Vibrate {

std::string VibrationSettings::ToString() const {
    return engine::Format("{0}:共 {1}档\n {2}: 共 {3} 档", "AndroidLevels", AndroidLevels.size(), "AppleLevels",
                          AppleLevels.size());
}

std::shared_ptr<VibrationSettings> VibrationSettings::Shipped() {
    auto settings = std::make_shared<VibrationSettings>();
    AndroidLevel tick;
    tick.Type = AndroidVibrationType::PredefineEffect;
    tick.Effect = PredefineEffect::Tick;
    AndroidLevel heavy = tick;
    heavy.Effect = PredefineEffect::HeavyClick;
    settings->AndroidLevels = {tick, heavy};
    return settings;
}

}  // namespace Plinthar::Kit::Vibrate
