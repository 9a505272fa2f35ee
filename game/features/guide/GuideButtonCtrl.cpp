/*
 * Finds the button at ButtonPath, moves it under _btnParent with the active layouts above it
 * switched off, and listens for its click. A click runs Close, which puts the button back and then
 * asks GuideMgr to advance. A bad path or a target without a Button ends the guide before anything
 * has been moved. PutBack undoes the lift from the state that Start saved.
 */
#include "game/features/guide/GuideButtonCtrl.h"

#include "engine/core/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "game/common/Wired.h"
#include "game/features/guide/GuideMgr.h"
#include "game/features/guide/IGuideTargets.h"
#include "game/features/guide/TipAdapt.h"
#include "game/ui/window/UIManager.h"

void GuideButtonCtrl::Start() {
    auto& guide = GuideMgr::Instance();
    if (ButtonPath.empty()) {
        engine::Debug::LogError("有空的按钮引导路径");
        guide.CloseGuide(true);
        return;
    }
    auto* ui = UI::UIManager::Instance();
    auto* root = ui ? ui->UIRoot() : nullptr;
    auto* found = root ? root->Find(ButtonPath) : nullptr;
    auto* rect = found ? found->GetGameObject()->GetRectTransform() : nullptr;
    if (!rect) {
        engine::Debug::LogError("按钮引导路径不对：" + ButtonPath);
        guide.CloseGuide(true);
        return;
    }
    auto* button = rect->GetGameObject()->GetComponent<engine::Button>();
    if (!button) {
        engine::Debug::LogError("目标路径不是Button：" + ButtonPath);
        guide.CloseGuide(true);
        return;
    }
    if (!_btnParent) _btnParent = GetRectTransform();
    auto* targets = Wired<IGuideTargets>::Get();
    auto* container = targets && targets->IsLevelMainOpen() ? targets->LevelBoardContainer() : nullptr;
    // With the level screen open, the holder also takes on the board container's x scale: a holder
    // at 1 over a container at 0.8 ends at 0.8.
    if (container) {
        const auto s = _btnParent->LocalScale();
        const float k = container->LocalScale().x;
        _btnParent->SetLocalScale({s.x * k, s.y * k, s.z * k});
    }
    // Layouts above the button would pull it back while it is lifted.
    for (auto* up = rect->Parent(); up; up = up->Parent()) {
        auto* object = up->GetGameObject();
        for (auto* fitter : object->GetComponents<engine::ContentSizeFitter>()) {
            // Only components that were on are switched off and remembered, so PutBack cannot
            // enable one that was already off.
            if (fitter->Enabled()) {
                fitter->SetEnabled(false);
                _contentSizeFitters.emplace_back(fitter);
            }
        }
        for (auto* group : object->GetComponents<engine::LayoutGroup>()) {
            if (group->Enabled()) {
                group->SetEnabled(false);
                _lgs.emplace_back(group);
            }
        }
    }
    _btn = engine::Ref<engine::Button>(button);
    // The place is taken before the reparenting below; taken later, it would record the holder as
    // the button's home.
    _place = LiftedRect(rect);
    // The holder takes the button's size and position first, so the button, moved in without
    // keeping its world position and then set to local zero, lands where it was.
    _btnParent->SetSizeDelta(rect->GetRect().size());
    _btnParent->SetPosition(rect->Position());
    rect->SetParent(_btnParent, false);
    rect->SetLocalPosition({0, 0, 0});
    // The button can outlive this component, so the listener holds a Ref and tests it before
    // calling Close.
    engine::Ref<GuideButtonCtrl> self(this);
    _clickHandle = button->onClick.AddListener([self] {
        if (self) self->Close();
    });

    auto* step = GetTransform()->Parent();
    auto* tipObject = step ? step->Find("TipContent") : nullptr;
    auto* tip = tipObject ? tipObject->GetGameObject()->GetComponent<TipAdapt>() : nullptr;
    // The button is already lifted and listening here, so a step without a JianTou tip still
    // works; only the arrow is skipped.
    if (!tip || tip->Type != TipAdapt::TipType::JianTou) return;
    if (_isInLevel && container) {
        auto* containerParent = container->Parent();
        tip->SetFromLevelJianTou(_btnParent, container, containerParent ? containerParent->LocalScale().x : 1.0f);
    } else {
        tip->SetFromOtherJianTou(_btnParent, _btnParent, 1);
    }
}

void GuideButtonCtrl::PutBack() {
    // _btn doubles as the mark that a button is lifted. It is cleared first, so a second call,
    // such as OnDestroy after OnDisable, does nothing.
    auto* button = _btn.Get();
    _btn = {};
    if (!button) return;
    // The button goes home before the layouts come back on, so they arrange it among their
    // children again.
    _place.Restore();
    for (auto& group : _lgs) {
        if (auto* g = group.Get()) g->SetEnabled(true);
    }
    for (auto& fitter : _contentSizeFitters) {
        if (auto* f = fitter.Get()) f->SetEnabled(true);
    }
    _lgs.clear();
    _contentSizeFitters.clear();
    button->onClick.RemoveListener(_clickHandle);
    _clickHandle = 0;
}

void GuideButtonCtrl::Close() {
    // The button must be home before the guide advances, because the next step may look up a path
    // that runs through its usual parent.
    PutBack();
    GuideMgr::Instance().NextOrCloseGuide();
}
