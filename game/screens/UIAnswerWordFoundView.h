#pragma once
#include "game/ui/window/UIView.h"
#include "game/ui/window/UIViewWindow.h"

// The found-word counter badge; its least form only keeps its switches.
class UIAnswerWordFoundView : public UI::UIView {
public:
    class UIAnswerWordFound : public UI::UIViewWindow<UIAnswerWordFoundView> {
    public:
        void ShowOrCloseTP(bool show) { _topPanelShown = show; }
        void SetTopMost();
        bool IsTopPanelShown() const { return _topPanelShown; }

    private:
        bool _topPanelShown = true;
    };
};

using UIAnswerWordFound = UIAnswerWordFoundView::UIAnswerWordFound;
