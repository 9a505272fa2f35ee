#include "core/haptics/VibrationModule.h"

#include "core/haptics/AndroidService.h"

namespace Plinthar::Kit::Vibrate {

void VibrationModule::Init() {
    RegisterServices();
    SetStatus(GameServices::Status::Initialized);
}

void VibrationModule::RegisterServices() { _vibrations.push_back(std::make_shared<AndroidService>()); }

bool VibrationModule::Haptic(HapticMode mode) {
    bool any = false;
    for (auto& service : _vibrations) any = service->Haptic(mode) || any;
    return any;
}

bool VibrationModule::VibrateCustomLevel(int level) {
    bool any = false;
    for (auto& service : _vibrations) any = service->VibrateCustomLevel(level) || any;
    return any;
}

bool VibrationModule::HasVibrator() {
    for (auto& service : _vibrations) {
        if (service->HasVibrator()) return true;
    }
    return false;
}

bool VibrationModule::HasAmplitudeControl() {
    for (auto& service : _vibrations) {
        if (service->HasAmplitudeControl()) return true;
    }
    return false;
}

void VibrationModule::Cancel() {
    for (auto& service : _vibrations) service->Cancel();
}

}  // namespace Plinthar::Kit::Vibrate
