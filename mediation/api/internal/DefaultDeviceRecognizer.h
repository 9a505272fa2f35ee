#pragma once
#include "mediation/api/internal/IDeviceRecognizer.h"

namespace Tarnwick::Core::Api {

// An iPad by its model name; on Android (and the Linux build, which plays
// Android) a screen whose shorter side is at least 600 dp. Other platforms
// are phones.
class DefaultDeviceRecognizer : public IDeviceRecognizer {
public:
    bool IsPadDevice() override;

    // The Android rule over a screen's size in pixels and its dpi; a dpi of
    // 0 makes the threshold 0, so such a screen counts as a tablet.
    static bool IsPadScreen(int width, int height, float dpi);
};

}  // namespace Tarnwick::Core::Api
