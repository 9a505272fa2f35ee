/*
 * Looks up the wired activities on each call and otherwise returns one shared inactive object, so
 * callers always get a valid reference, though DailyTask and WordBrain may be null.
 */
#include "game/puzzle/session/ILevelActivities.h"

#include "game/common/Wired.h"

namespace {

class NoActivities final : public ILevelActivities {
public:
    bool IsDailyTaskActive() const override { return false; }
    bool IsWordBrainActive() const override { return false; }
    IDailyTaskProgress* DailyTask() const override { return nullptr; }
    ILevelWordBrain* WordBrain() const override { return nullptr; }
};

}  // namespace

ILevelActivities& LevelActivities() {
    if (auto* activities = Wired<ILevelActivities>::Get()) return *activities;
    static NoActivities none;
    return none;
}
