#pragma once

namespace engine {
class RectTransform;
}
class WordBoardRenderer;
class WordPrompterRenderer;

// What the tutorial aligns on that belongs to the screens above it. The
// screens answer (Wired<IGuideTargets>, wired by the game's root); with
// nothing wired there is no such target.
class IGuideTargets {
public:
    // The open level screen's board container; none without that screen.
    virtual engine::RectTransform* LevelBoardContainer() const = 0;
    // Whether the level screen is open, and its board and prompt area.
    virtual bool IsLevelMainOpen() const = 0;
    virtual WordBoardRenderer* LevelBoard() const = 0;
    virtual WordPrompterRenderer* LevelPrompter() const = 0;
    // The level screen's input switch; nothing without that screen.
    virtual void EnableLevelInput(bool on) = 0;

protected:
    ~IGuideTargets() = default;
};
