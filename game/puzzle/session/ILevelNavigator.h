#pragma once
#include "game/data/levels/GridquestType.h"

// How screens send the player into a level: the application root enters it
// (Wired<ILevelNavigator>). With nothing wired nothing happens.
class ILevelNavigator {
public:
    virtual void GotoLevel(int levelID, LevelMode levelMode) = 0;
    virtual void GotoNewestClassicLevel() = 0;
    // The home screen, for a player with no level left to play.
    virtual void GotoHome() = 0;
    // Leaves the level session for good, as the application root does (a
    // screen that leaves a level goes through here, so the next level
    // starts from a fresh session).
    virtual void ExitLevel() = 0;

protected:
    ~ILevelNavigator() = default;
};
