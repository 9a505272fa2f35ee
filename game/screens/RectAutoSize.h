#pragma once
#include "engine/scene/Component.h"

// Stretches its rectangle over the common box of the level screen's word
// board and prompter; the level screen calls it after laying them out.
class RectAutoSize : public engine::Component {
public:
    static constexpr bool kRequiresRectTransform = true;

    void UpdateRectBounds();
    // Only the engine's editor measures at start (after 100 ms); the player
    // waits for the level screen's call, so nothing happens here.
};
