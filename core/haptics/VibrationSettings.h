#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/haptics/AndroidLevel.h"
#include "core/settings/PreferenceSettings.h"

namespace Plinthar::Kit::Vibrate {

// The level tables. A plain preference object: the module has no switches.
class VibrationSettings : public GameServices::PreferenceSettings<VibrationSettings> {
public:
    std::vector<AndroidLevel> AndroidLevels;  // the level number is the index
    std::vector<AppleLevel> AppleLevels;

    // "AndroidLevels:共 2档\n AppleLevels: 共 0 档"
    std::string ToString() const override;

    // The shipped table: two predefined effects, Tick then HeavyClick.
    static std::shared_ptr<VibrationSettings> Shipped();
};

}  // namespace Plinthar::Kit::Vibrate
