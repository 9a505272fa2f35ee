/*
 * Keeps the day's tasks in memory, grouped by type, and mirrors their progress into the activity
 * save. Init either rebuilds today's saved tasks or makes a fresh set, and the timer's new-day
 * event makes a fresh set while the game runs; the stored refresh day decides which. The queries
 * then read the in-memory tasks, and the last methods pass changes on to open windows.
 */
#include "game/features/DailyTaskMgr.h"

#include <algorithm>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/scene/GameObject.h"
#include "game/data/DataCenter.h"
#include "game/data/GlobalTimer.h"
#include "game/data/config/ConfigTables.h"
#include "game/data/levels/LevelDataManager.h"
#include "game/data/records/ActivitySaveData.h"
#include "game/data/records/UserData.h"
#include "game/features/ISettleHost.h"
#include "game/features/dailytask/DailyTaskIconCtrl.h"
#include "game/ui/window/UIManager.h"

namespace {

ActivitySaveData& Save() { return DataCenter::Instance().ActivitySaveData(); }

// The task button on an open window of that class, or none.
DailyTaskIconCtrl* IconOn(const char* windowClass) {
    auto* ui = UI::UIManager::Instance();
    auto window = ui ? ui->GetWindow(windowClass) : nullptr;
    auto* obj = window ? window->WindowObject() : nullptr;
    return obj ? obj->GetComponentInChildren<DailyTaskIconCtrl>(true) : nullptr;
}

}  // namespace

// The shared cell holds this address for the timer callback; the destructor nulls it, so a late
// call finds nothing to act on.
DailyTaskMgr::DailyTaskMgr() : _self(std::make_shared<DailyTaskMgr*>(this)) {}

DailyTaskMgr::~DailyTaskMgr() { *_self = nullptr; }

void DailyTaskMgr::Init() {
    _taskDatas.clear();
    // Init may run again and rebuild the list, but a second subscription would fire NewDailyAction
    // twice a day. Subscribing comes before the level check, so a player still locked is
    // subscribed too.
    if (!_subscribed) {
        _subscribed = true;
        std::weak_ptr<DailyTaskMgr*> weak = _self;
        GlobalTimer::Instance().NewDayAction.Add([weak] {
            if (auto self = weak.lock(); self && *self) (*self)->NewDailyAction();
        });
    }
    auto& save = Save();
    if (!save.IsDailyTaskUnlock) {
        // Newest level 5 leaves the list empty; at 6 the unlock is saved, and later calls skip
        // this test.
        if (DataCenter::Instance().GetNewestClassicLevelID() < 6) return;
        save.SetDailyTaskUnlock(true);
    }
    DailyTaskInit();
}

bool DailyTaskMgr::IsToday(std::int64_t ticks) {
    // Compares whole days, so 00:01 and 23:59 of one date are equal.
    return engine::DateTime(ticks).Date() == engine::DateTime::Today();
}

void DailyTaskMgr::StoreToday() { Save().SetDailyTaskRefreshTime(engine::DateTime::Today().Ticks()); }

void DailyTaskMgr::DailyTaskInit() {
    auto& save = Save();
    if (IsToday(save.DailyTaskRefreshTime)) {
        CreateTaskForSaveData();
        return;
    }
    // The order matters: the record is refreshed before new tasks write their zeros into it, and
    // the day is stamped last, so a set-up cut short by an exception is made anew next time.
    save.RefreshDailyTaskData();
    CreateTaskFromNewDay();
    StoreToday();
}

void DailyTaskMgr::NewDailyAction() {
    if (DataCenter::Instance().UserData().PassedClassicLevelID > LevelDataManager::GetMaxClassicLevelID()) return;
    auto& save = Save();
    // A second event on a day already stamped must not put progress back to zero.
    if (IsToday(save.DailyTaskRefreshTime)) return;
    save.RefreshDailyTaskData();
    CreateTaskFromNewDay();
    StoreToday();
    RefreshIcon();
}

bool DailyTaskMgr::IsUnlockFor(int type, int newest) {
    // The daily quote opens at level 25 (24 is still locked); other types are open from the start.
    return type != static_cast<int>(DailyTaskType::DailyQuote) || newest > 24;
}

void DailyTaskMgr::CreateTaskFromNewDay() {
    _taskDatas.clear();
    const auto& tables = GameFramework::Config::ConfigTables::Instance();
    const int n = DataCenter::Instance().GetNewestClassicLevelID();
    const int m = LevelDataManager::GetMaxClassicLevelID();
    const int b = DataCenter::Instance().CurrentBgSetId;
    const int c = static_cast<int>(tables.BgSetTable().size());
    for (const auto& row : tables.DailyTaskTable()) {
        bool take = false;
        switch (static_cast<DailyTaskType>(row.Type)) {
            // With 100 levels and a target of 10, taken up to newest level 90, so enough levels
            // remain to finish it. TargetWords likewise needs five left. A type without a case is
            // skipped.
            case DailyTaskType::MainLevel: take = n <= m - row.Target; break;
            case DailyTaskType::DailyQuote: take = true; break;
            case DailyTaskType::TargetWords: take = n <= m - 5; break;
            case DailyTaskType::NewPlace: take = b < c; break;
        }
        if (!take) continue;
        _taskDatas[static_cast<DailyTaskType>(row.Type)].emplace_back(row, IsUnlockFor(row.Type, n), DailyTaskData{});
        // The zero is needed even without progress: CreateTaskForSaveData rebuilds only the ids
        // found in the record.
        Save().SetDailyTaskData(row.Id, 0);
    }
}

void DailyTaskMgr::CreateTaskForSaveData() {
    _taskDatas.clear();
    const auto& table = GameFramework::Config::ConfigTables::Instance().DailyTaskTableDict();
    const int n = DataCenter::Instance().GetNewestClassicLevelID();
    // Copied: making a task may write its reward cache into the record.
    const auto saved = Save().DailyTaskDataDic;
    for (const auto& [id, data] : saved) {
        auto row = table.find(id);
        if (row == table.end()) {
            // The table changed under a saved day: that task is dropped, the others stand.
            engine::Debug::LogError("daily task " + std::to_string(id) + " is not in the daily task table; skipped");
            continue;
        }
        _taskDatas[static_cast<DailyTaskType>(row->second.Type)].emplace_back(row->second,
                                                                              IsUnlockFor(row->second.Type, n), data);
    }
}

void DailyTaskMgr::AddProgress(DailyTaskType type, int count) {
    auto& save = Save();
    if (!save.IsDailyTaskUnlock) return;
    auto it = _taskDatas.find(type);
    if (it == _taskDatas.end()) return;
    // The value the task returns is what gets saved, keeping list and record in step.
    for (auto& task : it->second) save.SetDailyTaskData(task.Id, task.AddProgress(count));
}

bool DailyTaskMgr::IsAnyTaskShow(DailyTaskType type) const {
    auto it = _taskDatas.find(type);
    if (it == _taskDatas.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(),
                       [](const DailyATaskData& t) { return t.IsCompleted() && !t.IsReviced; });
}

bool DailyTaskMgr::MainLevelPassShow(bool isNewPlace) const {
    // On a new place, a finished NewPlace task takes precedence and holds back the other two
    // types.
    if (IsAnyTaskShow(DailyTaskType::NewPlace) && isNewPlace) return false;
    return IsAnyTaskShow(DailyTaskType::MainLevel) || IsAnyTaskShow(DailyTaskType::TargetWords);
}

bool DailyTaskMgr::IsAllCompleted() const {
    for (const auto& [type, tasks] : _taskDatas) {
        for (const auto& t : tasks) {
            if (!t.IsReviced) return false;
        }
    }
    // An empty list also counts as completed.
    return true;
}

std::vector<DailyATaskData*> DailyTaskMgr::GetAllTaskDatas() {
    std::vector<DailyATaskData*> all;
    for (auto& [type, tasks] : _taskDatas) {
        // These point into _taskDatas, so they dangle once the tasks are rebuilt; don't keep them
        // across a new day.
        for (auto& t : tasks) all.push_back(&t);
    }
    // Stable, so tasks that compare equal keep the order they were gathered in.
    std::stable_sort(all.begin(), all.end(), [](const DailyATaskData* a, const DailyATaskData* b) { return *a < *b; });
    return all;
}

void DailyTaskMgr::RefreshIcon() {
    for (const char* name : {"UIHome", "UISettle"}) {
        auto* icon = IconOn(name);
        if (icon && icon->GetGameObject()->ActiveInHierarchy()) icon->SetData(Save().IsDailyTaskUnlock);
    }
}

void DailyTaskMgr::SetCompleting() {
    for (const char* name : {"UIHome", "UISettle"}) {
        if (auto* icon = IconOn(name)) icon->SetCompleting();
    }
}

void DailyTaskMgr::SettleAgain() {
    auto* host = ISettleHost::Find();
    if (!host) return;
    host->DailyTaskReturn();
    if (auto* ui = UI::UIManager::Instance()) {
        if (auto settle = ui->GetWindow("UISettle"); settle && settle->WindowRoot()) settle->WindowRoot()->SetAsLastSibling();
    }
}
