#include "game/services/UIAdCoinView.h"

#include "game/screens/ViewRegistration.h"

UIAdCoinView::UIAdCoin::UIAdCoin() { RegisterViewComponent<UIAdCoinView>("UIAdCoinView"); }
