#pragma once
#include <string>

#include "game/ui/window/UIView.h"
#include "game/ui/window/UIWindow.h"

// A view whose "btn_Return" closes its window: the least form of the
// feature windows that are opened before their feature is built.
class UIReturnView : public UI::UIView {
public:
    void OnButtonClick(const std::string& buttonName) override {
        if (buttonName == "btn_Return" && Window()) Window()->Close();
    }
};
