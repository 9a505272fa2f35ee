#pragma once
#include "engine/anim/Tween.h"
#include "engine/scene/RectTransform.h"
#include "game/ui/window/UIView.h"
#include "game/ui/window/UIViewWindow.h"

// Covers the screen while a full-screen ad is prepared; AdManager alone
// opens and closes it.
class UIAdLoadView : public UI::UIView {
public:
    // The busy indicator, turned while the window shows.
    engine::RectTransform* Spinner = nullptr;

    void OnBind() override;
    void OnUnbind() override;

    class UIAdLoad : public UI::UIViewWindow<UIAdLoadView> {};

private:
    engine::Tween _spin;
};

using UIAdLoad = UIAdLoadView::UIAdLoad;
