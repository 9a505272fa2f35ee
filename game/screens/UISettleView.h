#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/ui/window/UIView.h"
#include "game/ui/window/UIViewWindow.h"

// The level-end settle screen of classic levels; its least form keeps what
// it is given and calls back when it is shown.
class UISettleView : public UI::UIView {
public:
    class UISettle : public UI::UIViewWindow<UISettleView> {
    public:
        void SetData(float planStart, float planEnd, int totalStart, int totalEnd, int lastTarget, std::string badgePath,
                     int badgeStart, int badgeCount);
        void SetGlowEffectInfos(std::vector<engine::Vector3> positions, std::vector<engine::Color> colors, float width);

        std::function<void()> callBackWhenShow;

        float PlanStart = 0, PlanEnd = 0;
        int TotalStart = 0, TotalEnd = 0, LastTarget = 0;
        std::string BadgePath;
        int BadgeStart = 0, BadgeCount = 0;
        std::vector<engine::Vector3> GlowPositions;
        std::vector<engine::Color> GlowColors;
        float GlowWidth = 0;

    protected:
        void OnVisible() override;
    };
};

using UISettle = UISettleView::UISettle;
