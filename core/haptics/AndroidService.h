#pragma once
#include <vector>

#include "core/haptics/AndroidLevel.h"
#include "core/haptics/IVibration.h"

namespace Plinthar::Kit::Vibrate {

// Haptics on Android: static calls on the vibration plug-in class. A failing
// call surfaces as the bridge's exception, uncaught.
class AndroidService : public IVibration {
public:
    static constexpr const char* ClassName = "com.lorvane.vibration.VibrateClient";

    // Reads the level table from the settings store now, once.
    AndroidService();

    bool Haptic(HapticMode mode) override;
    bool HasVibrator() override;
    bool HasAmplitudeControl() override;
    bool VibrateCustomLevel(int level) override;
    void Cancel() override;
    // Nothing to start.
    void InitAPI() override {}

    // The plug-in call of the level's type; false, calling nothing, for a
    // type outside the enumeration. The debug panel calls it directly.
    static bool VibrateCustom(const AndroidLevel& level);

    // Seconds to whole milliseconds the way the plug-in expects: in single
    // precision, truncated toward zero (0.0105 gives 10).
    static std::int64_t Milliseconds(float seconds);

private:
    std::vector<AndroidLevel> levels_;
};

}  // namespace Plinthar::Kit::Vibrate
