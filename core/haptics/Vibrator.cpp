#include "core/haptics/Vibrator.h"

namespace Plinthar::Kit::Vibrate {

AndroidVibrator& Vibrator::Android() {
    static AndroidVibrator lazyVibrator;
    return lazyVibrator;
}

}  // namespace Plinthar::Kit::Vibrate
