#pragma once

namespace engine {
class RectTransform;
}

// What the tutorial aligns on that belongs to the screens above it. The
// screens answer (Wired<IGuideTargets>, wired by the game's root); with
// nothing wired there is no such target.
class IGuideTargets {
public:
    // The open level screen's board container; none without that screen.
    virtual engine::RectTransform* LevelBoardContainer() const = 0;

protected:
    ~IGuideTargets() = default;
};
