#pragma once
#include "core/haptics/Vibrator.h"
#include "core/runtime/PackageApi.h"

namespace Plinthar::Kit::Vibrate {

// The haptics face: what the module offers and each platform service does.
class IVibration : public virtual GameServices::IAPI {
public:
    virtual bool Haptic(HapticMode mode) = 0;
    virtual bool HasVibrator() = 0;
    virtual bool HasAmplitudeControl() = 0;
    // A level of the configured table; false for a level outside it.
    virtual bool VibrateCustomLevel(int level) = 0;
    virtual void Cancel() = 0;
};

}  // namespace Plinthar::Kit::Vibrate
