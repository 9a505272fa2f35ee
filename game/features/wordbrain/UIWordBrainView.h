#pragma once
#include "game/features/ISettleHost.h"
#include "game/ui/window/UIReturnView.h"
#include "game/ui/window/UIViewWindow.h"

// The word-brain window; until word brain is built it only closes, and
// opened from the settle chain it hands back to it.
class UIWordBrainView : public UIReturnView {
public:
    class UIWordBrain : public UI::UIViewWindow<UIWordBrainView> {
    public:
        bool _isSettle = false;

    protected:
        void OnClose() override {
            if (!_isSettle) return;
            if (auto* host = ISettleHost::Find()) host->WordBrainReturn();
        }
    };
};

using UIWordBrain = UIWordBrainView::UIWordBrain;
