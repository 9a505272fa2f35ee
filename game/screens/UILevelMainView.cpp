#include "game/screens/UILevelMainView.h"

#include "game/screens/ViewRegistration.h"

UILevelMainView::UILevelMain::UILevelMain() { RegisterViewComponent<UILevelMainView>("UILevelMainView"); }
