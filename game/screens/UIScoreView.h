#pragma once
#include "game/ui/window/UIReturnView.h"
#include "game/ui/window/UIViewWindow.h"

// The rate-us window; until it is built it only closes.
class UIScoreView : public UIReturnView {
public:
    class UIScore : public UI::UIViewWindow<UIScoreView> {};
};

using UIScore = UIScoreView::UIScore;
