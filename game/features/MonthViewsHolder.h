#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/DateTime.h"
#include "game/features/StreakMonth.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

// One month page of the streak calendar: the day cells in rows of seven
// (Sunday first) and the lines joining streak days within a row.
class MonthViewsHolder {
public:
    explicit MonthViewsHolder(engine::GameObject* root);

    void UpdateMonthPanel(const MonthDataModel& model, const MonthViewParams& params,
                          const std::map<std::int64_t, std::int64_t>& records, engine::DateTime today,
                          engine::GameObject* linePrefab);
    void GetStreakDaysInMonth(engine::DateTime begin, engine::DateTime end,
                              const std::map<std::int64_t, std::int64_t>& records);
    // Hides the lines made earlier and not used by this month.
    void UpdateUnusedStreakLine();
    // A recycled page starts with no line in use.
    void ResetLines() { _curStreakLineIndex = 0; }

    engine::GameObject* Root() const { return _root; }
    int LinesInUse() const { return _curStreakLineIndex; }
    const std::vector<engine::GameObject*>& StreakLines() const { return _streakLines; }
    const std::vector<engine::GameObject*>& DayObjs() const { return _dayObjs; }
    const std::vector<engine::Text*>& DayTxts() const { return _dayTxts; }
    const std::vector<engine::GameObject*>& DayLightImgs() const { return _dayLightImgs; }
    const std::vector<engine::GameObject*>& DayDarkImgs() const { return _dayDarkImgs; }

private:
    void TryToAddStreakLineForMonth(int& start, int last, const MonthViewParams& params,
                                    engine::GameObject* linePrefab);
    engine::GameObject* GetOrCreateStreakLine(engine::GameObject* linePrefab);

    engine::GameObject* _root = nullptr;
    engine::RectTransform* _daysPanel = nullptr;
    engine::RectTransform* _linePanel = nullptr;
    std::vector<engine::GameObject*> _dayObjs;
    std::vector<engine::Text*> _dayTxts;
    std::vector<engine::GameObject*> _dayLightImgs;
    std::vector<engine::GameObject*> _dayDarkImgs;
    std::vector<engine::GameObject*> _streakLines;
    int _curStreakLineIndex = 0;
    std::vector<StreakDay> _streakDays;
};
