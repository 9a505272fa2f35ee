#pragma once
#include <string>

#include "engine/core/Event.h"
#include "game/ui/window/UIView.h"
#include "game/ui/window/UIViewWindow.h"

namespace engine {
class Animator;
class Text;
}

// The travel collection's invitation over the home screen: the countdown to
// next week and a way into the newest level.
class UIMegaLoginView : public UI::UIView {
public:
    engine::Animator* Ani = nullptr;
    engine::Text* Time = nullptr;

    void OnButtonClick(const std::string& buttonName) override;
    engine::Task<> Close();

    class UIMegaLogin : public UI::UIViewWindow<UIMegaLoginView> {
    public:
        engine::Task<> PlayClick();
        void UpdateDisplayLogin();

    protected:
        void OnVisible() override;
        void OnClose() override;

    private:
        engine::EventHandle _secondHandle = 0;
    };

private:
    bool _closing = false;
};

using UIMegaLogin = UIMegaLoginView::UIMegaLogin;
