#pragma once
#include <deque>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Math.h"
#include "game/features/travel/ITravelRewardHost.h"
#include "game/ui/window/UIView.h"
#include "game/ui/window/UIViewWindow.h"

// The level-end settle screen of classic levels; its least form keeps what
// it is given and calls back when it is shown.
class UISettleView : public UI::UIView {
public:
    // The plan progress and travel points widget.
    TravelCtrl* Plan = nullptr;

    class UISettle : public UI::UIViewWindow<UISettleView>, public ITravelRewardHost {
    public:
        // ITravelRewardHost: the lap reward fades this screen out and back.
        TravelCtrl* TravelPlan() const override { return View() ? View()->Plan : nullptr; }
        engine::GameObject* HostObject() const override;
        engine::CanvasGroup* HostGroup() const override;
        void TravelRewardReturn(int totalStart) override { TravelRewardReturned = totalStart; }
        // What the lap reward handed back; -1 until it has.
        int TravelRewardReturned = -1;

        void SetData(float planStart, float planEnd, int totalStart, int totalEnd, int lastTarget, std::string badgePath,
                     int badgeStart, int badgeCount);
        void SetGlowEffectInfos(std::vector<engine::Vector3> positions, std::vector<engine::Color> colors, float width);

        std::function<void()> callBackWhenShow;

        // The next title picture (0 to 4): never one of the three chosen
        // before it in this process.
        static int GetTitle();
        // The glow flight's control points from S to E (c1 near S, c2 near
        // E) and its distance factor k.
        static std::tuple<engine::Vector3, engine::Vector3, float> CalculateControlPoint(engine::Vector2 S, engine::Vector2 E);

        float PlanStart = 0, PlanEnd = 0;
        int TotalStart = 0, TotalEnd = 0, LastTarget = 0;
        std::string BadgePath;
        int BadgeStart = 0, BadgeCount = 0;
        std::vector<engine::Vector3> GlowPositions;
        std::vector<engine::Color> GlowColors;
        float GlowWidth = 0;

    protected:
        void OnVisible() override;

    private:
        static std::deque<int> _titleQ;
    };
};

using UISettle = UISettleView::UISettle;
