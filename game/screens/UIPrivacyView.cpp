#include "game/screens/UIPrivacyView.h"

#include "game/ui/window/ViewRegistration.h"

void UIPrivacyView::OnButtonClick(const std::string& buttonName) {
    if (buttonName != "btn_Close") return;
    if (auto* window = dynamic_cast<UIPrivacy*>(Window())) window->Continue();
}

UIPrivacyView::UIPrivacy::UIPrivacy() { RegisterViewComponent<UIPrivacyView>("UIPrivacyView"); }
