#pragma once
#include "core/settings/PreferenceSettings.h"

namespace Plinthar::Kit::Vibrate {

// The haptics package's settings. The level table comes with the package's
// vibration services.
class VibrationSettings : public GameServices::PreferenceSettings<VibrationSettings> {};

}  // namespace Plinthar::Kit::Vibrate
