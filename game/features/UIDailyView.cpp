#include "game/features/UIDailyView.h"

#include "game/ui/window/ViewRegistration.h"

UIDailyView::UIDaily::UIDaily() { RegisterViewComponent<UIDailyView>("UIDailyView"); }
