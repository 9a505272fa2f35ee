/*
 * Draws one month into a page's fixed grid of day cells and lays streak lines over it. The
 * constructor collects the cells once; UpdateMonthPanel then sizes the panels, works out the
 * month's streak runs, paints the cells and places a line for each stretch StreakMonth::Lines
 * returns. Lines are pooled per page: a counter marks how many are in use, so a redraw goes
 * ResetLines, UpdateMonthPanel, UpdateUnusedStreakLine, in that order.
 */
#include "game/features/MonthViewsHolder.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"

namespace {
engine::GameObject* Child(engine::Transform* t, const char* name) {
    auto* c = t ? t->Find(name) : nullptr;
    return c ? c->GetGameObject() : nullptr;
}
// Skips the call when the object is already in the wanted state, as most redraws change few cells.
void Show(engine::GameObject* o, bool on) {
    if (o && o->ActiveSelf() != on) o->SetActive(on);
}
}  // namespace

MonthViewsHolder::MonthViewsHolder(engine::GameObject* root) : _root(root) {
    if (!root) return;
    auto* t = root->GetTransform();
    if (auto* days = t->Find("Date/Days/Days")) _daysPanel = days->GetGameObject()->GetRectTransform();
    if (auto* lines = t->Find("Date/Days/LinePanel")) _linePanel = lines->GetGameObject()->GetRectTransform();
    if (!_daysPanel) return;
    // The four vectors share the cell index, so a missing text or image is stored as null rather
    // than left out.
    for (int i = 0; i < _daysPanel->ChildCount(); ++i) {
        auto* cell = _daysPanel->GetChild(i);
        _dayObjs.push_back(cell->GetGameObject());
        auto* txt = Child(cell, "Text");
        _dayTxts.push_back(txt ? txt->GetComponent<engine::Text>() : nullptr);
        _dayLightImgs.push_back(Child(cell, "Light"));
        _dayDarkImgs.push_back(Child(cell, "Dark"));
    }
}

void MonthViewsHolder::UpdateMonthPanel(const MonthDataModel& model, const MonthViewParams& params,
                                        const std::map<std::int64_t, std::int64_t>& records,
                                        engine::DateTime today, engine::GameObject* linePrefab) {
    const int d = engine::DateTime::DaysInMonth(model.Year, model.Month);
    // Cells before the first weekday stay empty. August 2025 starts on a Friday, so o is 5, d is
    // 31 and cells 5 to 35 are used.
    const int o = static_cast<int>(engine::DateTime(model.Year, model.Month, 1).DayOfWeek());
    const float height = StreakMonth::PanelHeight(model.Year, model.Month, params);
    for (auto* panel : {_daysPanel, _linePanel}) {
        if (panel) panel->SetSizeDelta({panel->SizeDelta().x, height});
    }
    // Must come before the cells and the lines, as both read _streakDays.
    GetStreakDaysInMonth(engine::DateTime(model.Year, model.Month, 1), engine::DateTime(model.Year, model.Month, d),
                         records);
    auto inRun = [&](int n) {
        for (const auto& run : _streakDays) {
            if (n >= run.StartDay && n <= run.EndDay) return true;
        }
        return false;
    };
    const bool thisMonth = today.Year() == model.Year && today.Month() == model.Month;
    for (int i = 0; i < static_cast<int>(_dayObjs.size()); ++i) {
        const bool used = i >= o && i < d + o;
        Show(_dayObjs[i], used);
        if (!used) continue;
        // Turns a cell into its day: with o at 5, cell 5 is day 1 and cell 35 is day 31.
        const int n = i - o + 1;
        const bool streak = inRun(n);
        const bool isToday = thisMonth && today.Day() == n;
        if (_dayTxts[i]) {
            _dayTxts[i]->SetText(std::to_string(n));
            // A streak outranks today: a current day inside a run gets the streak colour and the
            // light image, never the dark one.
            _dayTxts[i]->SetColor(streak ? params.StreakDayColor
                                         : (isToday ? params.TodayNoStreakColor : params.NormalDayColor));
        }
        Show(_dayLightImgs[i], streak);
        Show(_dayDarkImgs[i], !streak && isToday);
    }
    for (const auto& line : StreakMonth::Lines(model.Year, model.Month, _streakDays)) {
        int start = line.StartCell;
        // The last cell is inclusive: a line from cell 8 over 3 cells ends at 10. The callee
        // resets its start argument, hence the local copy.
        TryToAddStreakLineForMonth(start, line.StartCell + line.Cells - 1, params, linePrefab);
    }
}

void MonthViewsHolder::GetStreakDaysInMonth(engine::DateTime begin, engine::DateTime end,
                                            const std::map<std::int64_t, std::int64_t>& records) {
    _streakDays = StreakMonth::StreakDaysInMonth(begin, end, records);
}

// Places one line from cell start to cell last and sets start to -1, whether or not a line was
// drawn. A negative start means nothing is open, and a single cell gets no line.
void MonthViewsHolder::TryToAddStreakLineForMonth(int& start, int last, const MonthViewParams& params,
                                                  engine::GameObject* linePrefab) {
    if (start < 0) return;
    const int cells = last - start + 1;
    if (cells > 1 && start < static_cast<int>(_dayObjs.size()) && _linePanel) {
        if (auto* line = GetOrCreateStreakLine(linePrefab)) {
            auto* lineRT = line->GetRectTransform();
            const auto world = _dayObjs[start]->GetTransform()->Position();
            // Cells and lines sit under different panels, so the cell's position goes through
            // world space into the line panel's own.
            const auto local = _linePanel->InverseTransformPoint(world);
            lineRT->SetLocalPosition({local.x, local.y, 0});
            if (lineRT->ChildCount() > 0) {
                if (auto* bar = lineRT->GetChild(0)->GetGameObject()->GetRectTransform()) {
                    // The width belongs to the line's first child; its height stays as the prefab
                    // set it.
                    bar->SetSizeDelta({StreakMonth::LineWidth(cells, params), bar->SizeDelta().y});
                }
            }
        }
    }
    start = -1;
}

// Hands out the next pooled line and clones the prefab only when the pool is used up. On null the
// counter stays put, so it still matches the lines in use.
engine::GameObject* MonthViewsHolder::GetOrCreateStreakLine(engine::GameObject* linePrefab) {
    engine::GameObject* line = nullptr;
    if (_curStreakLineIndex < static_cast<int>(_streakLines.size())) {
        line = _streakLines[static_cast<std::size_t>(_curStreakLineIndex)];
    } else {
        if (!linePrefab || !_linePanel) return nullptr;
        line = engine::Instantiate(linePrefab, _linePanel);
        auto* t = line->GetTransform();
        if (t->ChildCount() > 0) t->GetChild(0)->SetLocalScale({1, 1, 1});
        _streakLines.push_back(line);
    }
    ++_curStreakLineIndex;
    Show(line, true);
    return line;
}

void MonthViewsHolder::UpdateUnusedStreakLine() {
    // With five lines in the pool and three in use, indexes 3 and 4 are hidden and kept for a
    // later month.
    for (std::size_t i = static_cast<std::size_t>(_curStreakLineIndex); i < _streakLines.size(); ++i) {
        Show(_streakLines[i], false);
    }
}
