#include "core/haptics/VibrationModule.h"

namespace Plinthar::Kit::Vibrate {

void VibrationModule::Init() { SetStatus(GameServices::Status::Initialized); }

}  // namespace Plinthar::Kit::Vibrate
