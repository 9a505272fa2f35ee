/*
 * Answers questions about the running platform, converts sizes to the design canvas and copies
 * folders. The platform and screen values are read from the engine at each call, so a conversion
 * follows the current screen size.
 */
#include "mediation/engine/utils/Utils2.h"

#include <filesystem>
#include <stdexcept>

#include "engine/core/AppInfo.h"
#include "engine/scene/Screen.h"

namespace Tarnwick::Core {

bool Utils2::IsRunningOnAndroid() {
    const auto platform = engine::AppInfo::Platform();
    return platform == engine::RuntimePlatform::Android || platform == engine::RuntimePlatform::Linux;
}

std::string Utils2::RunningPlatformName() {
    switch (engine::AppInfo::Platform()) {
        case engine::RuntimePlatform::Linux: return "Linux";
        case engine::RuntimePlatform::Android: return "Android";
        case engine::RuntimePlatform::IOS: return "IOS";
    }
    return "Unknown";
}

std::string Utils2::WrapperColorInEditor(const std::string& text, const std::string& color) {
    if (IsEditor() && !text.empty()) return "<color=" + color + ">" + text + "</color>";
    return text;
}

int Utils2::Dp2CanvasDimension(float dp, bool padDevice) {
    // 160 dpi is the density at which one dp is one pixel; adding 0.5 before the cast rounds a
    // positive size to the nearest pixel.
    const int pixels = static_cast<int>(dp * engine::Screen::Dpi() / 160.0f + 0.5f);
    if (padDevice) return pixels * ScreenDesignHeight / engine::Screen::Height();
    // Multiplying first keeps the integer division from losing the ratio: 50 dp at 320 dpi is 100
    // pixels, and on a 1440-pixel width 100 * 1080 / 1440 gives 75.
    return pixels * ScreenDesignWidth / engine::Screen::Width();
}

void Utils2::CopyDirectory(const std::string& sourceDir, const std::string& destinationDir, bool recursive) {
    namespace fs = std::filesystem;
    const fs::path source(sourceDir);
    if (!fs::is_directory(source)) {
        throw std::runtime_error("Source directory not found: " + fs::absolute(source).string());
    }
    // A destination that already exists is accepted, so folders can be merged as long as no file
    // names clash.
    fs::create_directories(destinationDir);
    for (const auto& entry : fs::directory_iterator(source)) {
        const auto target = fs::path(destinationDir) / entry.path().filename();
        if (entry.is_directory()) {
            if (recursive) CopyDirectory(entry.path().string(), target.string(), true);
        } else {
            // With this option an existing target throws, and the files copied before it stay in
            // place.
            fs::copy_file(entry.path(), target, fs::copy_options::none);
        }
    }
}

}  // namespace Tarnwick::Core
