#include "game/screens/UISettleView.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

engine::GameObject* UISettleView::UISettle::HostObject() const { return View() ? View()->GetGameObject() : nullptr; }

engine::CanvasGroup* UISettleView::UISettle::HostGroup() const {
    return View() ? View()->GetGameObject()->GetComponent<engine::CanvasGroup>() : nullptr;
}


void UISettleView::UISettle::SetData(float planStart, float planEnd, int totalStart, int totalEnd, int lastTarget,
                                     std::string badgePath, int badgeStart, int badgeCount) {
    PlanStart = planStart;
    PlanEnd = planEnd;
    TotalStart = totalStart;
    TotalEnd = totalEnd;
    LastTarget = lastTarget;
    BadgePath = std::move(badgePath);
    BadgeStart = badgeStart;
    BadgeCount = badgeCount;
}

void UISettleView::UISettle::SetGlowEffectInfos(std::vector<engine::Vector3> positions, std::vector<engine::Color> colors,
                                                float width) {
    GlowPositions = std::move(positions);
    GlowColors = std::move(colors);
    GlowWidth = width;
}

void UISettleView::UISettle::OnVisible() {
    if (callBackWhenShow) callBackWhenShow();
}
