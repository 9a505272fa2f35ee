/*
 * Opens the daily-task window, pays out finished tasks and closes it again. OnVisible takes the
 * tasks from ActivityManager, CreateItem makes a row for each and answers those to claim, and
 * PlayRewardAni pays them and plays their animations one by one. Clicks are ignored until that is
 * over. CloseWith starts a close that plays the animation first, and OnClose cancels whatever is
 * still running.
 */
#include "game/features/dailytask/UIDailyTaskView.h"

#include <algorithm>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Text.h"
#include "game/data/GlobalTimer.h"
#include "game/data/records/DailyATaskData.h"
#include "game/features/ActivityManager.h"
#include "game/features/dailytask/DailyTaskItem.h"
#include "game/services/BiReport.h"
#include "game/ui/audio/AudioManager.h"
#include "game/ui/effects/UICoinComponent.h"
#include "game/ui/window/UIManager.h"

void UIDailyTaskView::OnButtonClick(const std::string& buttonName) {
    if (!IsCanClick) return;
    auto* window = dynamic_cast<UIDailyTask*>(Window());
    if (!window) return;
    if (buttonName == "Mask") window->CloseWith("blank_click");
    else if (buttonName == "btn_Return") window->CloseWith("dlg_click");
}

UIDailyTaskView::UIDailyTask::~UIDailyTask() { _source.Cancel(); }

void UIDailyTaskView::UIDailyTask::OnVisible() {
    auto* view = View();
    if (!view) return;
    AudioManager::Instance().PlaySound("se_dialog_show", true);
    if (auto* root = WindowRoot()) root->SetAsLastSibling();
    view->IsSettle = _isSettle;
    auto* tasks = ActivityManager::Instance().DailyTask();
    _data = tasks ? tasks->GetAllTaskDatas() : std::vector<DailyATaskData*>{};
    ShowCountDown();
    // Added once only, as OnVisible may run again. The handler holds the raw this, so OnClose has
    // to remove it.
    if (!_secondHandle) _secondHandle = GlobalTimer::Instance().SecondTimeAction.Add([this] { ShowCountDown(); });
    auto rows = CreateItem();
    _source.Cancel();
    // A cancelled source stays cancelled, so each showing takes a fresh one after stopping the
    // previous run.
    _source = engine::CancellationTokenSource();
    PlayRewardAni(std::move(rows), _source.Token()).Forget();
    if (view->BgTrs) {
        const int n = std::clamp(static_cast<int>(_data.size()), 0, 4);
        auto size = view->BgTrs->SizeDelta();
        // The panel is sized for four rows and loses one row height for each missing: three tasks
        // take off one, none takes off four, more than four change nothing.
        size.y -= static_cast<float>(4 - n) * kRowHeight;
        view->BgTrs->SetSizeDelta(size);
    }
}

void UIDailyTaskView::UIDailyTask::ShowCountDown() {
    if (auto* view = View(); view && view->CountDownTxt) view->CountDownTxt->SetText(GlobalTimer::GetCountdownToTomorrow());
}

// Rebuilds the rows from _data and returns the ones ready to claim, in the order they are
// displayed.
std::vector<DailyTaskItem*> UIDailyTaskView::UIDailyTask::CreateItem() {
    auto* view = View();
    for (auto* item : _items) {
        if (item) engine::Object::Destroy(item->GetGameObject());
    }
    _items.clear();
    if (!view || !view->Item) return {};
    view->Item->GetGameObject()->SetActive(false);
    std::vector<DailyTaskItem*> locked;
    for (auto* task : _data) {
        auto* row = engine::Instantiate(view->Item, view->ItemParent);
        row->GetGameObject()->SetActive(true);
        // SetData answers true for a locked task; such rows are held back until the others are in
        // place.
        if (row->SetData(task, view->Coin, WindowRoot())) locked.push_back(row);
        else _items.push_back(row);
    }
    // Locked tasks go last, in their order.
    for (auto* row : locked) {
        row->GetGameObject()->GetTransform()->SetAsLastSibling();
        _items.push_back(row);
    }
    std::vector<DailyTaskItem*> toClaim;
    for (auto* row : _items) {
        if (row->IsToClaim()) toClaim.push_back(row);
    }
    return toClaim;
}

engine::Task<> UIDailyTaskView::UIDailyTask::PlayRewardAni(std::vector<DailyTaskItem*> rows, engine::CancellationToken token) {
    if (auto* view = View()) view->IsCanClick = false;
    // Paid at once, so a close during the animations loses nothing.
    for (auto* row : rows) row->Data()->RevicedAward();
    // Each row is awaited before the next begins, so the coin flights do not overlap.
    for (auto* row : rows) co_await row->PlayRewardAni(token);
    auto* tasks = ActivityManager::Instance().DailyTask();
    // Checked after the payouts, since they may have finished the last open task.
    if (tasks && tasks->IsAllCompleted()) tasks->SetCompleting();
    if (auto* view = View()) view->IsCanClick = true;
}

void UIDailyTaskView::UIDailyTask::CloseWith(const std::string& value) {
    // A second click during the close animation is dropped, so the close is reported and played
    // once.
    if (_closing) return;
    _closing = true;
    CloseAsync(value, _source.Token()).Forget();
}

engine::Task<> UIDailyTaskView::UIDailyTask::CloseAsync(std::string value, engine::CancellationToken token) {
    // Keeps the window alive across the wait below, even if its last other owner lets go.
    auto self = shared_from_this();
    AudioManager::Instance().PlaySound("se_dialog_close", true);
    BiReport::Instance().ReportDlgClose(value);
    if (auto* view = View(); view && view->Ani) {
        view->Ani->Play("UISetting_close", -1, 0.0f);
        co_await UI::UIView::WaitForCloseAnimationEnd(view->Ani);
    }
    // OnClose cancels this token, so a window closed by other means during the animation is not
    // closed a second time.
    if (token.IsCancellationRequested()) co_return;
    if (View() && View()->IsSettle) {
        if (auto* tasks = ActivityManager::Instance().DailyTask()) tasks->SettleAgain();
    }
    Close();
}

void UIDailyTaskView::UIDailyTask::OnClose() {
    _source.Cancel();
    if (_secondHandle) GlobalTimer::Instance().SecondTimeAction.Remove(_secondHandle);
    _secondHandle = 0;
}
