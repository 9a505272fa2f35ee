/*
 * Turns a press of "btn_Close" into Continue() on the window, ignoring other names.
 */
#include "game/screens/UIPrivacyView.h"


void UIPrivacyView::OnButtonClick(const std::string& buttonName) {
    if (buttonName != "btn_Close") return;
    if (auto* window = dynamic_cast<UIPrivacy*>(Window())) window->Continue();
}

