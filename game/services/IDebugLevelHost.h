#pragma once
#include <optional>
#include <vector>

#include "game/data/levels/GridquestType.h"
#include "game/data/levels/WordLine.h"

// What the debug options need of the app and the running level, which live
// in higher layers; the game's root wires it.
class IDebugLevelHost {
public:
    virtual ~IDebugLevelHost() = default;
    virtual bool IsInLevel() const = 0;
    virtual bool IsInSettle() const = 0;
    virtual void GotoLevel(int levelID, LevelMode levelMode) = 0;
    // The running level's mode and its word map's lines; none without a level.
    virtual std::optional<LevelMode> RunningLevelMode() const = 0;
    virtual std::vector<Gridquest::LevelDataStructure::WordLine> RunningLevelLines() const = 0;
    // Runs the running level's pass sequence.
    virtual void PassLevel() = 0;
};
