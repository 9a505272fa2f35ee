#pragma once
#include "game/ui/window/UIReturnView.h"
#include "game/ui/window/UIViewWindow.h"

// The once-a-day mega reminder; until the event is built it only closes.
class UIMegaLoginView : public UIReturnView {
public:
    class UIMegaLogin : public UI::UIViewWindow<UIMegaLoginView> {};
};

using UIMegaLogin = UIMegaLoginView::UIMegaLogin;
