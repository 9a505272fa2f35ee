#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/common/Singleton.h"
#include "game/data/levels/GridquestType.h"

// The tutorial controller, as far as level play asks it. No tutorial runs
// until the tutorial itself is built.
class GuideMgr : public Singleton<GuideMgr> {
public:
    enum class GuideType { Level = 0, BonusWords = 1, Daily = 2, WinStreak = 3, Mega = 4, MegaSettle = 5, DailyTask = 6, WordBrain = 7 };

    bool IsGuiding() const { return _isGuiding; }
    GuideType Type() const { return _type; }
    // True when a mega tutorial was shown at the start of the level.
    bool JudgeAndShowMegaForGameStart() { return false; }
    bool HasBeenGuided(GuideType type, int levelID, LevelMode mode) const {
        (void)type, (void)levelID, (void)mode;
        return false;
    }
    std::string GetHoleWord(int levelID) const {
        (void)levelID;
        return {};
    }

    // The board's swipe arbitration: with no tutorial running no click is
    // the tutorial's, nothing is projected and no target was hit.
    bool CheckGuideClick(float x, float y) {
        (void)x, (void)y;
        return false;
    }
    engine::Vector2 GetMousePositionProjection(float x, float y) const { return {x, y}; }
    bool HasDonk() const { return false; }

    engine::Event<> EndGuideEvent;

private:
    bool _isGuiding = false;
    GuideType _type = GuideType::Level;
};
