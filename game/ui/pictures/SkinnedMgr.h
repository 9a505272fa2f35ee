#pragma once
#include <array>

#include "engine/core/Math.h"

// The four colour themes. The skin in force is the `SkinID` of the current
// background set's row; the answers follow `DataCenter::CurrentBgSetId`.
class SkinnedMgr {
public:
    SkinnedMgr() = delete;

    static const std::array<engine::Color, 4> HomeColors;
    static const std::array<engine::Color, 4> HomeTPTitleColors;

    static engine::Color GetHomeTitleColor();
    static engine::Color GetHomeTPTitleColor();
    // The profile's colour of the skin, or magenta when it has none.
    static engine::Color GetPromptFoundEffectColor();
    // The skin of the set id wrapped into the table's rows.
    static int GetCurrentSkinId();
};
