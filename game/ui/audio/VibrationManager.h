#pragma once
#include "core/haptics/IVibration.h"
#include "game/common/Singleton.h"

// The game's switchable face on the haptics package.
class VibrationManager : public Singleton<VibrationManager> {
public:
    using HapticMode = Plinthar::Kit::Vibrate::Vibrator::HapticMode;

    // The switch from the settings record; the haptics service from the
    // package registry (none: vibrating does nothing).
    void Init() override;
    bool IsEnabled() const { return _isEnabled; }
    void EnableVibration(bool enabled);
    void Vibrate(HapticMode mode);
    void Vibrate(int level);

private:
    bool _isEnabled = true;
    Plinthar::Kit::Vibrate::IVibration* _vibrator = nullptr;
};
