/*
 * Splits the rules window in two: the view handles clicks and the closing animation, and its
 * nested window reacts to being shown and closed.
 */
#pragma once
#include <string>

#include "game/ui/window/UIView.h"
#include "game/ui/window/UIViewWindow.h"

namespace engine {
class Animator;
}

// The rules of the travel collection.
class UIMegaHelpView : public UI::UIView {
public:
    engine::Animator* Ani = nullptr;

    void OnButtonClick(const std::string& buttonName) override;
    engine::Task<> Close();

    class UIMegaHelp : public UI::UIViewWindow<UIMegaHelpView> {
    protected:
        void OnVisible() override;
        void OnClose() override;
    };

private:
    // Nothing resets it, so a view runs its close once.
    bool _closing = false;
};

using UIMegaHelp = UIMegaHelpView::UIMegaHelp;
