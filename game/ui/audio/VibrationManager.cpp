/*
 * Passes vibration requests to the haptics service while the switch is on, and writes changes of
 * the switch to the settings record.
 */
#include "game/ui/audio/VibrationManager.h"

#include "core/runtime/GameContext.h"
#include "game/data/DataCenter.h"
#include "game/data/records/SettingData.h"

void VibrationManager::Init() {
    _isEnabled = DataCenter::Instance().SettingData().VibrationEnabled;
    _vibrator = Plinthar::GameServices::GameContext::Resolve<Plinthar::Kit::Vibrate::IVibration>();
}

void VibrationManager::EnableVibration(bool enabled) {
    // Setting the same value again returns early, so the settings record is written only on a real
    // change.
    if (enabled == _isEnabled) return;
    _isEnabled = enabled;
    DataCenter::Instance().SettingData().SetVibrationEnabled(enabled);
}

void VibrationManager::Vibrate(HapticMode mode) {
    if (_isEnabled && _vibrator != nullptr) _vibrator->Haptic(mode);
}

void VibrationManager::Vibrate(int level) {
    if (_isEnabled && _vibrator != nullptr) _vibrator->VibrateCustomLevel(level);
}
