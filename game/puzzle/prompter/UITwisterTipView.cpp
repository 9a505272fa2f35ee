#include "game/features/UITwisterTipView.h"

#include "game/screens/ViewRegistration.h"

UITwisterTipView::UITwisterTip::UITwisterTip() { RegisterViewComponent<UITwisterTipView>("UITwisterTipView"); }
