#pragma once
#include "game/ui/window/UIView.h"
#include "game/ui/window/UIViewWindow.h"

// The coins-for-an-ad offer; its least form only opens and closes.
class UIAdCoinView : public UI::UIView {
public:
    class UIAdCoin : public UI::UIViewWindow<UIAdCoinView> {};
};

using UIAdCoin = UIAdCoinView::UIAdCoin;
