#pragma once
#include "game/data/IDailyTaskProgress.h"
#include "game/data/records/WordBrainRewardType.h"

// What level play asks of the word-brain feature.
class ILevelWordBrain {
public:
    virtual void AddScore(int score) = 0;
    // Whether a word-brain reward halves the price of an item.
    virtual bool HasBuffFromItem(WordBrainRewardType type) const = 0;

protected:
    ~ILevelWordBrain() = default;
};

// What level play asks of the game's activities: which are switched on and
// where their progress goes. ActivityManager implements it and the game's
// root wires it (Wired<ILevelActivities>).
class ILevelActivities {
public:
    virtual bool IsDailyTaskActive() const = 0;
    virtual bool IsWordBrainActive() const = 0;
    // None before the activities are set up.
    virtual IDailyTaskProgress* DailyTask() const = 0;
    virtual ILevelWordBrain* WordBrain() const = 0;

protected:
    ~ILevelActivities() = default;
};

// The wired activities; with none wired, none is active.
ILevelActivities& LevelActivities();
