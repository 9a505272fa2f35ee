#include "game/screens/UIAnswerWordFoundView.h"


void UIAnswerWordFoundView::UIAnswerWordFound::SetTopMost() {
    if (auto* root = WindowRoot()) root->SetAsLastSibling();
}
