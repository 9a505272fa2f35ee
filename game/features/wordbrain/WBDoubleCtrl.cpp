/*
 * Shows the double-score period on the badge, times its short effect and hides the badge when the
 * period ends. Update does both timings.
 */
#include "game/features/wordbrain/WBDoubleCtrl.h"

#include "engine/core/DateTime.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/data/DataCenter.h"
#include "game/data/records/ActivitySaveData.h"
#include "game/features/ActivityManager.h"

void WBDoubleCtrl::Refresh() {
    if (CountDownTxt) CountDownTxt->SetText(DataCenter::Instance().ActivitySaveData().WordBrainDoubleTimeString);
}

void WBDoubleCtrl::PlayEffect() {
    if (!EffectObj) return;
    EffectObj->SetActive(true);
    _effectLeft = 1.0;
}

void WBDoubleCtrl::Update() {
    // Runs ahead of the once-a-second return, because the effect needs every frame's delta.
    if (_effectLeft > 0.0) {
        _effectLeft -= engine::Time::DeltaTime();
        if (_effectLeft <= 0.0 && EffectObj) EffectObj->SetActive(false);
    }
    // Checked once a second of the wall clock, as the period is.
    const int second = engine::DateTime::Now().Second();
    if (second == _lastSecond) return;
    _lastSecond = second;
    auto* mgr = ActivityManager::Instance().WordBrain();
    if (!mgr || mgr->HasDoubleScore()) return;
    // Resets the period before hiding the badge, so this runs once per period's end.
    mgr->ResetDoubleTime();
    GetGameObject()->SetActive(false);
}
