#pragma once
#include "game/ui/window/UIView.h"
#include "game/ui/window/UIViewWindow.h"

namespace engine {
class Animator;
class Text;
}

// The game-start banner of twister levels: it names the level's kind and
// closes its window once its state has run.
class UIGameStartEffectView : public UI::UIView {
public:
    engine::Text* Title = nullptr;
    engine::Animator* Animation = nullptr;

    static constexpr const char* AnimationName = "UIGameStartEffect_banner";
    static constexpr const char* AnimationName1 = "UIGameStartEffect_banner1";

    void OnBind() override;
    float GetDuration() const;
    void AutoHide();

    class UIGameStartEffect : public UI::UIViewWindow<UIGameStartEffectView> {
    protected:
        void OnVisible() override;
    };
    // The twister-plus variant.
    class UIGameStartEffect1 : public UI::UIViewWindow<UIGameStartEffectView> {
    protected:
        void OnVisible() override;
    };
};

using UIGameStartEffect = UIGameStartEffectView::UIGameStartEffect;
using UIGameStartEffect1 = UIGameStartEffectView::UIGameStartEffect1;
