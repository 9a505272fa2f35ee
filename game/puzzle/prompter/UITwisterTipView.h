#pragma once
#include "game/ui/window/UIView.h"
#include "game/ui/window/UIViewWindow.h"
#include "game/data/levels/GridquestType.h"

// The twister help window; its least form keeps the level's search type.
class UITwisterTipView : public UI::UIView {
public:
    class UITwisterTip : public UI::UIViewWindow<UITwisterTipView> {
    public:
        Gridquest::LevelDataStructure::GridquestType type = Gridquest::LevelDataStructure::GridquestType::Theme;
    };
};

using UITwisterTip = UITwisterTipView::UITwisterTip;
