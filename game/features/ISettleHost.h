#pragma once
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/window/UIManager.h"

// The settle screen as the feature windows that open over it call back:
// each return goes on with the screen's chain of pop-ups. The settle
// window implements it; features may not include screens.
class ISettleHost {
public:
    virtual void WordBrainReturn() = 0;
    virtual void DailyTaskReturn() = 0;
    virtual void MegaReturn() = 0;
    virtual void LevelButtonAni() = 0;
    // Closes the settle window.
    virtual void CloseSettle() = 0;
    // The screen's animation player, its window object and its fading group
    // (none before its view is bound), for the badge windows over it.
    virtual engine::Animator* SettleAnimator() const = 0;
    virtual engine::GameObject* HostObject() const = 0;
    virtual engine::CanvasGroup* HostGroup() const = 0;

    // The open settle window; none when it is not open.
    static ISettleHost* Find() {
        auto* ui = UI::UIManager::Instance();
        auto settle = ui ? ui->GetWindow("UISettle") : nullptr;
        return dynamic_cast<ISettleHost*>(settle.get());
    }

protected:
    ~ISettleHost() = default;
};
