#pragma once
#include "game/ui/window/UIReturnView.h"
#include "game/ui/window/UIViewWindow.h"

// The badge collection; until it is built it only closes.
class UINewBadgeView : public UIReturnView {
public:
    class UINewBadge : public UI::UIViewWindow<UINewBadgeView> {};
};

using UINewBadge = UINewBadgeView::UINewBadge;
