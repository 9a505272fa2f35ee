#pragma once
#include "game/ui/window/UIView.h"
#include "game/ui/window/UIViewWindow.h"

// The home screen; start-up opens it for a player past the first level.
class UIHomeView : public UI::UIView {
public:
    class UIHome : public UI::UIViewWindow<UIHomeView> {};
};

using UIHome = UIHomeView::UIHome;
