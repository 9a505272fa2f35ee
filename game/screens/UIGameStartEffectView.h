#pragma once
#include "game/ui/window/UIView.h"
#include "game/ui/window/UIViewWindow.h"

// The game-start banner of twister levels. Its least form closes itself on
// the frame after its view arrives, as the banner does when its animation
// has run.
class UIGameStartEffectView : public UI::UIView {
public:
    class UIGameStartEffect : public UI::UIViewWindow<UIGameStartEffectView> {
    public:
    protected:
        void OnViewBound() override;
    };
    // The twister-plus variant.
    class UIGameStartEffect1 : public UI::UIViewWindow<UIGameStartEffectView> {
    public:
    protected:
        void OnViewBound() override;
    };
};

using UIGameStartEffect = UIGameStartEffectView::UIGameStartEffect;
using UIGameStartEffect1 = UIGameStartEffectView::UIGameStartEffect1;
