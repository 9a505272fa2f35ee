#include "game/screens/UIHomeView.h"

#include "game/ui/window/ViewRegistration.h"

UIHomeView::UIHome::UIHome() { RegisterViewComponent<UIHomeView>("UIHomeView"); }
