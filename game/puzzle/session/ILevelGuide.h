#pragma once
#include <string>

#include "engine/core/Math.h"
#include "game/data/levels/GridquestType.h"

// What level play asks of the tutorial: whether one runs, what was guided,
// and the board's arbitration of a guided swipe. The tutorial (GuideMgr)
// implements it and the game's root wires it (Wired<ILevelGuide>).
class ILevelGuide {
public:
    enum class GuideType { Level = 0, BonusWords = 1, Daily = 2, WinStreak = 3, Mega = 4, MegaSettle = 5, DailyTask = 6, WordBrain = 7 };

    virtual bool IsGuiding() const = 0;
    virtual bool HasBeenGuided(GuideType type, int levelID, LevelMode mode) const = 0;
    virtual std::string GetHoleWord(int levelID) const = 0;
    // True when the tutorial takes the click at this screen point.
    virtual bool CheckGuideClick(float x, float y) = 0;
    virtual engine::Vector2 GetMousePositionProjection(float x, float y) const = 0;
    // True when a guided swipe reached its target.
    virtual bool HasDonk() const = 0;

protected:
    ~ILevelGuide() = default;
};

// The wired tutorial; with none wired, one that never runs and takes no click.
ILevelGuide& LevelGuide();
