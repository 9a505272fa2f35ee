#include "game/screens/UIBackgroundView.h"

#include "game/ui/window/ViewRegistration.h"

UIBackgroundView::UIBackground::UIBackground() { RegisterViewComponent<UIBackgroundView>("UIBackgroundView"); }
