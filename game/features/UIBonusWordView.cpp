#include "game/features/UIBonusWordView.h"

#include "game/screens/ViewRegistration.h"

UIBonusWordView::UIBonusWord::UIBonusWord() { RegisterViewComponent<UIBonusWordView>("UIBonusWordView"); }
