#pragma once
#include "game/ui/window/UIView.h"
#include "game/ui/window/UIViewWindow.h"

// The background behind every screen: the current place's picture in its
// "Bg" raw image. Its least form keeps the blur asked.
class UIBackgroundView : public UI::UIView {
public:
    void OnBind() override;

    class UIBackground : public UI::UIViewWindow<UIBackgroundView> {
    public:
        void OpenBlur(bool on, float amount) {
            _blurOn = on;
            _blurAmount = amount;
        }
        bool IsBlurOn() const { return _blurOn; }
        float BlurAmount() const { return _blurAmount; }

    private:
        bool _blurOn = false;
        float _blurAmount = 0;
    };
};

using UIBackground = UIBackgroundView::UIBackground;
