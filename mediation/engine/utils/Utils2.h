#pragma once
#include <string>

#include "mediation/engine/config/ConcurrentMode.h"

namespace Tarnwick::Core {

// Small environment and layout helpers of the mediation.
class Utils2 {
public:
    static constexpr int ScreenDesignWidth = 1080;
    static constexpr int ScreenDesignHeight = 1920;

    // The Android road of the mediation runs on Android and on Linux, the
    // app's own build, where the plug-in's stand-ins answer.
    static bool IsRunningOnAndroid();
    // There is no editor here.
    static bool IsEditor() { return false; }
    // Only the editor builds players, and there is none here.
    static bool IsBuildingPlayer() { return false; }
    // The running platform's name for the command bridge's lines.
    static std::string RunningPlatformName();

    static bool IsCsV10Plus(ConcurrentMode concurrentMode) {
        return concurrentMode == ConcurrentMode::CsV10 || concurrentMode == ConcurrentMode::CsV11;
    }
    // Coloured only in the editor: the text as it is here.
    static std::string WrapperColorInEditor(const std::string& text, const std::string& color);
    static std::string WrapperWhiteColorInEditor(const std::string& text) { return WrapperColorInEditor(text, "#FFFFFF"); }
    // Density-independent pixels as units of the design canvas (its height
    // for a pad, else its width).
    static int Dp2CanvasDimension(float dp, bool padDevice);
    // Copies the folder's files (and, when recursive, its sub-folders).
    // Throws std::runtime_error "Source directory not found: <path>" for a
    // missing source, and when a file of the same name is already there.
    static void CopyDirectory(const std::string& sourceDir, const std::string& destinationDir, bool recursive);
};

}  // namespace Tarnwick::Core
