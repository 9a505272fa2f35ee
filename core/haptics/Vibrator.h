#pragma once

namespace Plinthar::Kit::Vibrate {

// The Android side of the vibrator; it holds nothing itself.
class AndroidVibrator {};

// The package's static face: the haptic modes and the lazily made Android
// vibrator.
class Vibrator {
public:
    enum class HapticMode { Light = 0, Medium = 1, Heavy = 2 };

    // Made the first time it is asked for.
    static AndroidVibrator& Android();
};

using HapticMode = Vibrator::HapticMode;

}  // namespace Plinthar::Kit::Vibrate
