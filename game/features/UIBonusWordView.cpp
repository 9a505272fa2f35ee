#include "game/features/UIBonusWordView.h"

#include "game/ui/window/ViewRegistration.h"

UIBonusWordView::UIBonusWord::UIBonusWord() { RegisterViewComponent<UIBonusWordView>("UIBonusWordView"); }
