/*
 * Switches the word-brain icon between locked, completed, claimable and counting down. SetData,
 * SetLock and SetCompleted each begin with ResetState, which hides all the state objects, so a
 * state only has to show its own. Update then keeps the countdown text current.
 */
#include "game/features/wordbrain/WordBrainIconCtrl.h"

#include "engine/anim/Animation.h"
#include "engine/core/DateTime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GlobalTimer.h"
#include "game/features/ActivityManager.h"

namespace {

constexpr const char* kIconAni = "eff_ani_brain";

void Show(engine::GameObject* obj, bool show) {
    if (obj) obj->SetActive(show);
}

}  // namespace

WordBrainMgr* WordBrainIconCtrl::Mgr() { return ActivityManager::Instance().WordBrain(); }

void WordBrainIconCtrl::ResetState() {
    for (auto* obj : {LockObj, CountDownObj, ClaimObj, CompletedObj, DoubleObj, RedDotObj, ProgressObj}) Show(obj, false);
    for (auto* dian : DianObjs) Show(dian, false);
    if (Icon) Icon->SetColor({1, 1, 1, 1});
    _locked = false;
}

void WordBrainIconCtrl::SetData(bool isSettleStart) {
    ResetState();
    auto* mgr = Mgr();
    // A completed mode hides the whole icon here, whereas SetCompleted shows the completed mark
    // instead.
    if (!mgr || mgr->IsCompleted()) {
        GetGameObject()->SetActive(false);
        return;
    }
    GetGameObject()->SetActive(true);
    Show(ProgressObj, true);
    Show(DoubleObj, mgr->HasDoubleScore());
    // At the start of a settle the icon shows the earlier progress, not the current one.
    const float fill = isSettleStart ? mgr->GetLastProgress() : mgr->GetTargetProgress();
    SetFill(fill);
    // A full bar shows the claim mark and always the red dot; below that, the dot and the
    // animation follow the manager's flag.
    if (fill >= 1.0f) {
        Show(ClaimObj, true);
        Show(RedDotObj, true);
        PlayAni(true);
    } else {
        Show(RedDotObj, mgr->HasRedDot());
        Show(CountDownObj, true);
        RefreshCountDown();
        PlayAni(mgr->HasRedDot());
    }
}

void WordBrainIconCtrl::SetFill(float fill) {
    if (Progress) Progress->SetFillAmount(fill);
    // Any fill other than 0 shows these, even 0.01.
    for (auto* dian : DianObjs) Show(dian, fill != 0.0f);
}

float WordBrainIconCtrl::Fill() const { return Progress ? Progress->FillAmount() : 0.0f; }

void WordBrainIconCtrl::PlayAni(bool play) {
    if (!Ani) return;
    if (play) {
        // Stopped first, so a clip that is already running starts over.
        Ani->Stop();
        Ani->Play(kIconAni);
        return;
    }
    Ani->Rewind(kIconAni);
    // Applies the rewound first pose before the stop, so the icon does not freeze halfway through
    // a movement.
    Ani->Sample();
    Ani->Stop();
}

void WordBrainIconCtrl::SetLock() {
    ResetState();
    _locked = true;
    Show(LockObj, true);
    if (Icon) Icon->SetColor({0.5f, 0.5f, 0.5f, 1.0f});
}

void WordBrainIconCtrl::SetCompleted() {
    ResetState();
    if (Ani) Ani->Stop();
    Show(CompletedObj, true);
}

void WordBrainIconCtrl::ResumAni() {
    auto* mgr = Mgr();
    if (!mgr || !GetGameObject()->ActiveInHierarchy()) return;
    // Restarts the animation only when there is a reward or a red dot to point at.
    if (!mgr->HasReward() && !mgr->HasRedDot()) return;
    Show(RedDotObj, true);
    PlayAni(true);
}

void WordBrainIconCtrl::Update() {
    // The countdown moves once a second, read from the wall clock.
    const int second = engine::DateTime::Now().Second();
    if (second == _lastSecond) return;
    _lastSecond = second;
    RefreshCountDown();
}

void WordBrainIconCtrl::RefreshCountDown() {
    // Writes nothing while the countdown is hidden, as it is when the icon is locked, completed or
    // claimable.
    if (CountDownTxt && CountDownObj && CountDownObj->ActiveSelf()) CountDownTxt->SetText(GlobalTimer::GetCountdownToTomorrow());
}

// A new pointer field needs a line here too, or a clone keeps the pointer it was copied with.
void WordBrainIconCtrl::RemapReferences(const engine::CloneMap& map) {
    LockObj = map.Remap(LockObj);
    CountDownObj = map.Remap(CountDownObj);
    ClaimObj = map.Remap(ClaimObj);
    CompletedObj = map.Remap(CompletedObj);
    DoubleObj = map.Remap(DoubleObj);
    RedDotObj = map.Remap(RedDotObj);
    ProgressObj = map.Remap(ProgressObj);
    for (auto*& dian : DianObjs) dian = map.Remap(dian);
    CountDownTxt = map.Remap(CountDownTxt);
    Ani = map.Remap(Ani);
    Icon = map.Remap(Icon);
    Progress = map.Remap(Progress);
}
