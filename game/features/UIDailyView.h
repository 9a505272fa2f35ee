#pragma once
#include "game/ui/window/UIView.h"
#include "game/ui/window/UIViewWindow.h"

// The daily challenge screen; its least form keeps whether it opened on a completed level.
class UIDailyView : public UI::UIView {
public:
    class UIDaily : public UI::UIViewWindow<UIDailyView> {
    public:
        bool IsCompelting = false;
    };
};

using UIDaily = UIDailyView::UIDaily;
