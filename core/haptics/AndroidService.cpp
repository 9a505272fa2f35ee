#include "core/haptics/AndroidService.h"

#include "core/haptics/VibrationSettings.h"
#include "platform/android/AndroidJavaClass.h"

namespace Plinthar::Kit::Vibrate {
namespace {

using platform::android::AndroidJavaClass;

// One per process, opened on first use.
const AndroidJavaClass& Class() {
    static const AndroidJavaClass cls(AndroidService::ClassName);
    return cls;
}

}  // namespace

AndroidService::AndroidService() {
    if (auto settings = VibrationSettings::LoadSettings()) levels_ = settings->AndroidLevels;
}

bool AndroidService::Haptic(HapticMode mode) {
    return Class().CallStatic<bool>("HapticFeedback", static_cast<std::int32_t>(mode));
}

bool AndroidService::HasVibrator() { return Class().CallStatic<bool>("CheckVibrator"); }

bool AndroidService::HasAmplitudeControl() { return Class().CallStatic<bool>("hasAmplitudeControl"); }

bool AndroidService::VibrateCustomLevel(int level) {
    if (level < 0 || static_cast<std::size_t>(level) >= levels_.size()) return false;
    return VibrateCustom(levels_[static_cast<std::size_t>(level)]);
}

void AndroidService::Cancel() { Class().CallStatic("Cancel"); }

std::int64_t AndroidService::Milliseconds(float seconds) {
    float ms = seconds * 1000.0f;
    return static_cast<std::int64_t>(ms);
}

bool AndroidService::VibrateCustom(const AndroidLevel& level) {
    switch (level.Type) {
        case AndroidVibrationType::Default:
            return Class().CallStatic<bool>("Vibrate", Milliseconds(level.Duration));
        case AndroidVibrationType::OneShot:
            // A one-shot level without its amplitude cannot be played.
            if (level.Amplitudes.empty()) return false;
            return Class().CallStatic<bool>("VibrateOneShot", Milliseconds(level.Duration), level.Amplitudes[0]);
        case AndroidVibrationType::DefaultWaveForm:
            return Class().CallStatic<bool>("VibratePattern", level.Timings, level.Repeat);
        case AndroidVibrationType::WaveForm:
            return Class().CallStatic<bool>("VibratePattern", level.Timings, level.Amplitudes, level.Repeat);
        case AndroidVibrationType::PredefineEffect:
            return Class().CallStatic<bool>("VibratePredefined", static_cast<std::int32_t>(level.Effect));
    }
    return false;
}

}  // namespace Plinthar::Kit::Vibrate
