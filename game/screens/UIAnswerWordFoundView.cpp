#include "game/screens/UIAnswerWordFoundView.h"

#include "game/ui/window/ViewRegistration.h"

UIAnswerWordFoundView::UIAnswerWordFound::UIAnswerWordFound() {
    RegisterViewComponent<UIAnswerWordFoundView>("UIAnswerWordFoundView");
}

void UIAnswerWordFoundView::UIAnswerWordFound::SetTopMost() {
    if (auto* root = WindowRoot()) root->SetAsLastSibling();
}
