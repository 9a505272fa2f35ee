#include "game/features/UIDailyView.h"

#include "game/screens/ViewRegistration.h"

UIDailyView::UIDaily::UIDaily() { RegisterViewComponent<UIDailyView>("UIDailyView"); }
