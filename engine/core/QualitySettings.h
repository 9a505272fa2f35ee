#pragma once
#include <string>
#include <vector>

namespace engine {

// The graphics quality levels a build offers, and the one in use. Nothing
// here reads the level yet: the renderers draw one way. One level,
// "Default", unless set. Main thread only.
class QualitySettings {
public:
    static const std::vector<std::string>& Names();
    // At least one name; an empty list is refused (std::invalid_argument).
    // The level is kept, within the new range.
    static void SetNames(std::vector<std::string> names);
    static int GetQualityLevel();
    // Clamped to the levels there are.
    static void SetQualityLevel(int level);
    static void IncreaseLevel();
    static void DecreaseLevel();
    // One level, "Default" (tests).
    static void Reset();
};

}  // namespace engine
