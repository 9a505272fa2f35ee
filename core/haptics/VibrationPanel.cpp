#include "core/haptics/VibrationPanel.h"

namespace Plinthar::Kit::Vibrate {

void VibrationPanel::OnCreateView(engine::RectTransform* parent) {
    android_ = std::make_unique<AndroidDebugPanel>();
    android_->DrawGUI(parent);
}

}  // namespace Plinthar::Kit::Vibrate
