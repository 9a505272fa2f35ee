#include "game/screens/UIBackgroundView.h"

#include "game/screens/ViewRegistration.h"

UIBackgroundView::UIBackground::UIBackground() { RegisterViewComponent<UIBackgroundView>("UIBackgroundView"); }
