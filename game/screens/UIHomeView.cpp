#include "game/screens/UIHomeView.h"

#include "game/screens/ViewRegistration.h"

UIHomeView::UIHome::UIHome() { RegisterViewComponent<UIHomeView>("UIHomeView"); }
