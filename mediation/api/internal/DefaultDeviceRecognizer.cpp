/*
 * Tells tablets from phones by the model name on iOS and by the screen's size and density on
 * Android.
 */
#include "mediation/api/internal/DefaultDeviceRecognizer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/AppInfo.h"
#include "engine/scene/Screen.h"
#include "mediation/engine/utils/Utils2.h"

namespace Tarnwick::Core::Api {

bool DefaultDeviceRecognizer::IsPadDevice() {
    if (engine::AppInfo::Platform() == engine::RuntimePlatform::IOS) {
        std::string model = engine::AppInfo::DeviceModel();
        const auto first = model.find_first_not_of(" \t\r\n");
        // A blank model becomes an empty string, which fails the prefix test below.
        model = first == std::string::npos ? std::string() : model.substr(first);
        // The lambda takes an unsigned char because tolower is undefined for negative values.
        std::transform(model.begin(), model.end(), model.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        // Only a match at the start counts: "iPad13,4" passes.
        return model.rfind("ipad", 0) == 0;
    }
    if (Utils2::IsRunningOnAndroid()) {
        return IsPadScreen(engine::Screen::Width(), engine::Screen::Height(), engine::Screen::Dpi());
    }
    return false;
}

bool DefaultDeviceRecognizer::IsPadScreen(int width, int height, float dpi) {
    // Adding 0.5 makes the cast below round to the nearest pixel: 320 dpi gives 1200.5, so a
    // shorter side of 1200 passes and 1199 does not.
    const double threshold = static_cast<double>(dpi) / 160.0 * 600.0 + 0.5;
    // A threshold of 0 or below, or one no int holds (an infinite or absurd
    // dpi), counts as a tablet.
    if (!std::isfinite(threshold) || threshold <= 0 ||
        threshold >= static_cast<double>(std::numeric_limits<int>::max())) {
        return true;
    }
    return std::min(width, height) >= static_cast<int>(threshold);
}

}  // namespace Tarnwick::Core::Api
