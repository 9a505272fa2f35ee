/*
 * Declares the help view and its window, which carries the settle flag from the word-brain window
 * and hands it back on leaving. Next is the one public way out.
 */
#pragma once
#include <string>

#include "engine/tasks/Task.h"
#include "game/ui/window/UIView.h"
#include "game/ui/window/UIViewWindow.h"

namespace engine {
class Animator;
}

// How word brain works; it leads back to the word-brain window.
class UIWordBrainHelpView : public UI::UIView {
public:
    engine::Animator* Ani = nullptr;

    void OnButtonClick(const std::string& buttonName) override;

    class UIWordBrainHelp : public UI::UIViewWindow<UIWordBrainHelpView> {
    public:
        void SetData(bool isSettle) { _isSettle = isSettle; }
        bool IsSettle() const { return _isSettle; }
        void Next();

    protected:
        void OnVisible() override;
        void OnClose() override;

    private:
        engine::Task<> NextAsync();
        bool _isSettle = false;
        // Once true, Next does nothing; no method here sets it back to false.
        bool _leaving = false;
    };
};

using UIWordBrainHelp = UIWordBrainHelpView::UIWordBrainHelp;
