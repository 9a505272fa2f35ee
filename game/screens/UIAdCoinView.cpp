/*
 * Constructing the window registers its view class by name.
 */
#include "game/screens/UIAdCoinView.h"

#include "game/ui/window/ViewRegistration.h"

UIAdCoinView::UIAdCoin::UIAdCoin() { RegisterViewComponent<UIAdCoinView>("UIAdCoinView"); }
