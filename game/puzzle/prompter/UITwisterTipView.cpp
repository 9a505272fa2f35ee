#include "game/puzzle/prompter/UITwisterTipView.h"

#include "game/ui/window/ViewRegistration.h"

UITwisterTipView::UITwisterTip::UITwisterTip() { RegisterViewComponent<UITwisterTipView>("UITwisterTipView"); }
