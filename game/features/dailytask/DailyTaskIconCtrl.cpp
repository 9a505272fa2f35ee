/*
 * Keeps the daily-task button in step with the clock and the task state. Start hooks it to the
 * second and day ticks of GlobalTimer; the first refreshes the countdown, the second runs SetData
 * again with the last unlock value. SetData picks locked, finished, red dot or idle, and ResumAni
 * starts the looked-for animation when there is a red dot.
 */
#include "game/features/dailytask/DailyTaskIconCtrl.h"

#include "engine/anim/Animator.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataCenter.h"
#include "game/data/GlobalTimer.h"
#include "game/data/records/ActivitySaveData.h"
#include "game/features/ActivityManager.h"

namespace {

void Show(engine::GameObject* obj, bool shown) {
    if (obj) obj->SetActive(shown);
}

bool HasRedDot() { return DataCenter::Instance().ActivitySaveData().HasRedDotForDailyTaskIcon; }

}  // namespace

void DailyTaskIconCtrl::Start() {
    ShowCountDownTime();
    auto& timer = GlobalTimer::Instance();
    // Both handlers capture the raw this, so Unsubscribe has to run before the component dies;
    // OnDestroy sees to that.
    _secondHandle = timer.SecondTimeAction.Add([this] { ShowCountDownTime(); });
    _dayHandle = timer.NewDayAction.Add([this] { DailyTaskInit(); });
}

void DailyTaskIconCtrl::OnDestroy() { Unsubscribe(); }

void DailyTaskIconCtrl::Unsubscribe() {
    // Both handles at zero means nothing is hooked, which makes a second call harmless.
    if (!_secondHandle && !_dayHandle) return;
    auto& timer = GlobalTimer::Instance();
    timer.SecondTimeAction.Remove(_secondHandle);
    timer.NewDayAction.Remove(_dayHandle);
    _secondHandle = _dayHandle = 0;
}

void DailyTaskIconCtrl::RemapReferences(const engine::CloneMap& map) {
    RedDotObj = map.Remap(RedDotObj);
    LockObj = map.Remap(LockObj);
    CountDownObj = map.Remap(CountDownObj);
    CompletedObj = map.Remap(CompletedObj);
    for (auto*& icon : Icons) icon = map.Remap(icon);
    CountDownTxt = map.Remap(CountDownTxt);
    Ani = map.Remap(Ani);
}

void DailyTaskIconCtrl::ShowCountDownTime() {
    if (CountDownTxt) CountDownTxt->SetText(GlobalTimer::GetCountdownToTomorrow());
}

// The manager makes the new day's tasks itself; the button only shows them.
void DailyTaskIconCtrl::DailyTaskInit() {
    if (LockObj) SetData(IsUnlock);
}

void DailyTaskIconCtrl::SetData(bool isUnlock) {
    IsUnlock = isUnlock;
    if (!isUnlock) {
        Show(LockObj, true);
        Show(CountDownObj, false);
        Show(RedDotObj, false);
        for (auto* icon : Icons) {
            if (icon) icon->SetColor({0.5f, 0.5f, 0.5f, 1});
        }
        // A locked button stops here, before the task list is asked for anything.
        return;
    }
    Show(LockObj, false);
    auto* tasks = ActivityManager::Instance().DailyTask();
    if (!tasks || tasks->IsAllCompleted()) {
        // With no tasks, or all of them completed, the whole button goes, not just its parts.
        GetGameObject()->SetActive(false);
        return;
    }
    Show(CountDownObj, true);
    for (auto* icon : Icons) {
        if (icon) icon->SetColor({1, 1, 1, 1});
    }
    if (HasRedDot()) {
        ResumAni();
        return;
    }
    Show(RedDotObj, false);
    if (Ani && Ani->HasState(0, kAniState)) {
        // Play, Evaluate and Pause in this order hold the animation on its first frame.
        Ani->Play(kAniState, -1, 0.0f);
        Ani->Evaluate(0.0f);
        Ani->Pause();
    }
}

void DailyTaskIconCtrl::SetCompleting() {
    Show(RedDotObj, false);
    Show(LockObj, false);
    Show(CountDownObj, false);
    Show(CompletedObj, true);
}

void DailyTaskIconCtrl::ResumAni() {
    if (!IsUnlock || !HasRedDot()) return;
    Show(RedDotObj, true);
    if (Ani && Ani->HasState(0, kAniState)) {
        // SetData may have left the animator paused, so it is resumed before the state restarts
        // from the beginning.
        Ani->Resume();
        Ani->Play(kAniState, -1, 0.0f);
    }
}
