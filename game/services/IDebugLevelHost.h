#pragma once
#include <optional>
#include <vector>

#include "game/data/IDailyTaskProgress.h"
#include "game/data/levels/GridquestType.h"
#include "game/data/levels/WordLine.h"

// What the debug options need of the app, the running level, the settle
// screen and the activities, which live in higher layers; the game's root
// wires it.
class IDebugLevelHost {
public:
    virtual ~IDebugLevelHost() = default;
    virtual bool IsInLevel() const = 0;
    // The level is still being entered (in level, not yet in play).
    virtual bool IsLevelLoading() const = 0;
    virtual bool IsInSettle() const = 0;
    virtual void GotoLevel(int levelID, LevelMode levelMode) = 0;
    // The running level's mode and its word map's lines; none without a level.
    virtual std::optional<LevelMode> RunningLevelMode() const = 0;
    virtual std::vector<Gridquest::LevelDataStructure::WordLine> RunningLevelLines() const = 0;
    // The level manager's level; none before the first level.
    virtual std::optional<int> RunningLevelID() const = 0;
    // Runs the running level's pass sequence.
    virtual void PassLevel() = 0;

    virtual bool IsSettleWindowOpen() const = 0;
    // The settle screen's word-brain icon flies its progress from the
    // view's second key point; nothing without the settle window.
    virtual void PlaySettleWordBrainProgress() = 0;

    // The activities' daily tasks; none before they are set up.
    virtual IDailyTaskProgress* DailyTask() const = 0;
    virtual bool HasWordBrain() const = 0;
    // Sets the activities up again; managers already made stay.
    virtual void InitActivities() = 0;
};
