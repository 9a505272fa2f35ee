#pragma once
#include "game/ui/window/UIView.h"
#include "game/ui/window/UIViewWindow.h"

// The bonus-word jar; its least form only opens and closes.
class UIBonusWordView : public UI::UIView {
public:
    class UIBonusWord : public UI::UIViewWindow<UIBonusWordView> {};
};

using UIBonusWord = UIBonusWordView::UIBonusWord;
