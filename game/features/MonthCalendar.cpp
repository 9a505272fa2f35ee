/*
 * Feeds a horizontal virtual list with month pages and keeps one holder per list row. The list
 * calls back into FillPage for a row and an index, and FillPage draws that month with the player's
 * streak records and the current time. SetItems and ScrollToIndex both end a running scroll before
 * they move the list; LateUpdate then settles a loose page and reports a change of the nearest
 * one. The fill callback is set in Start, so WhenInitialized lets a caller wait for it.
 */
#include "game/features/MonthCalendar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/DateTime.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VirtualList.h"
#include "game/data/DataCenter.h"
#include "game/data/records/UserData.h"

void MonthCalendar::Start() {
    if (List) {
        List->SetVertical(false);
        List->OnItemUpdate = [this](engine::GameObject* item, int index) { FillPage(item, index); };
    }
    _initialized = true;
    if (auto cb = std::move(_onInit)) {
        _onInit = nullptr;
        cb();
    }
}

// Holds one waiting callback: a second call before Start replaces the first.
void MonthCalendar::WhenInitialized(std::function<void()> callback) {
    if (_initialized) {
        if (callback) callback();
        return;
    }
    _onInit = std::move(callback);
}

void MonthCalendar::RemapReferences(const engine::CloneMap& map) {
    List = map.Remap(List);
    LinePrefab = map.Remap(LinePrefab);
}

void MonthCalendar::OnDestroy() {
    if (_scroll) _scroll->Kill();
    _scroll.reset();
}

void MonthCalendar::SetItems(std::vector<MonthDataModel> items, int index) {
    Data = std::move(items);
    if (!List) return;
    if (_scroll) _scroll->Kill();
    if (auto* s = List->GetScrollRect()) s->StopMovement();
    List->SetTotalCount(static_cast<int>(Data.size()));
    // The inner max keeps the upper bound at 0 for an empty list, since std::clamp needs low <=
    // high.
    List->RefillCells(std::clamp(index, 0, std::max(0, static_cast<int>(Data.size()) - 1)));
    // Taken as already known, so LateUpdate does not report this page as a change.
    _lastIndex = NearestIndex();
}

void MonthCalendar::ScrollToIndex(int index, float duration) {
    if (!List || Data.empty()) return;
    if (_scroll) _scroll->Kill();
    if (auto* s = List->GetScrollRect()) s->StopMovement();
    _scroll = List->ScrollToIndex(std::clamp(index, 0, static_cast<int>(Data.size()) - 1), duration);
}

int MonthCalendar::NearestIndex() const {
    auto* s = List ? List->GetScrollRect() : nullptr;
    if (!s || Data.empty()) return 0;
    const float scrolled = s->ViewBounds().xMin() - s->ContentBounds().xMin();
    const float step = List->ItemSize() + List->Spacing();
    // With a step of 500 and 740 scrolled, 1.48 rounds to page 1; from 750 on it is page 2.
    const int index = step > 0 ? static_cast<int>(std::lround(scrolled / step)) : 0;
    return std::clamp(index, 0, static_cast<int>(Data.size()) - 1);
}

MonthViewsHolder* MonthCalendar::HolderAt(int index) const {
    auto* item = List ? List->ItemAt(index) : nullptr;
    auto it = _holders.find(item);
    return it == _holders.end() ? nullptr : it->second.get();
}

void MonthCalendar::LateUpdate() {
    if (!List || Data.empty()) return;
    auto* s = List->GetScrollRect();
    const bool scrolling = _scroll && _scroll->IsActive();
    // Let go between pages: once the glide slows, bring the nearest page in.
    if (s && !s->IsDragging() && !scrolling && std::abs(s->Velocity().x) < 200) {
        const float scrolled = s->ViewBounds().xMin() - s->ContentBounds().xMin();
        const float step = List->ItemSize() + List->Spacing();
        // The half-unit tolerance lets a settled page rest; without it a new scroll would start
        // again and again.
        if (std::abs(scrolled - NearestIndex() * step) > 0.5f) ScrollToIndex(NearestIndex(), 0.2f);
    }
    const int index = NearestIndex();
    if (index != _lastIndex) {
        _lastIndex = index;
        if (OnPageChanged) OnPageChanged(index);
    }
}

void MonthCalendar::FillPage(engine::GameObject* item, int index) {
    if (!item || index < 0 || index >= static_cast<int>(Data.size())) return;
    auto it = _holders.find(item);
    if (it == _holders.end()) it = _holders.emplace(item, std::make_unique<MonthViewsHolder>(item)).first;
    auto& holder = *it->second;
    // Rewinding first lets the month reuse the row's lines; the hiding below needs the count that
    // drawing leaves.
    holder.ResetLines();
    holder.UpdateMonthPanel(Data[static_cast<std::size_t>(index)], Params,
                            DataCenter::Instance().UserData().WinningStreakRecords, engine::DateTime::Now(),
                            LinePrefab);
    holder.UpdateUnusedStreakLine();
}
