#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/scene/Component.h"
#include "game/features/MonthViewsHolder.h"
#include "game/features/StreakMonth.h"

namespace engine {
class GameObject;
class VirtualList;
}  // namespace engine

// The streak calendar's month pages: a horizontal virtualised list, one page
// per month, pages recycled as they leave the view, a page snapped into view
// once a drag lets go.
class MonthCalendar : public engine::Component {
public:
    MonthCalendar() = default;
    // Pages belong to the list's rows: a clone starts with none.
    MonthCalendar(const MonthCalendar& other)
        : engine::Component(other), List(other.List), LinePrefab(other.LinePrefab), Params(other.Params), Data(other.Data) {}

    engine::VirtualList* List = nullptr;
    engine::GameObject* LinePrefab = nullptr;
    MonthViewParams Params;
    std::vector<MonthDataModel> Data;
    // The page in view changed (a drag, a snap or a scroll to a page).
    std::function<void(int index)> OnPageChanged;

    bool IsInitialized() const { return _initialized; }
    // Runs once the list is set up (at once when it already is).
    void WhenInitialized(std::function<void()> callback);
    void SetItems(std::vector<MonthDataModel> items, int index);
    void ScrollToIndex(int index, float duration);
    // The page nearest the view's middle.
    int NearestIndex() const;
    MonthViewsHolder* HolderAt(int index) const;

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void FillPage(engine::GameObject* item, int index);

    bool _initialized = false;
    std::function<void()> _onInit;
    std::map<engine::GameObject*, std::unique_ptr<MonthViewsHolder>> _holders;
    std::optional<engine::Tween> _scroll;
    int _lastIndex = -1;
};
