#include "game/screens/UISettleView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/data/config/EffectManager.h"

std::deque<int> UISettleView::UISettle::_titleQ;

int UISettleView::UISettle::GetTitle() {
    int index = 0;
    do {
        index = engine::Random::Range(0, 5);
    } while (std::find(_titleQ.begin(), _titleQ.end(), index) != _titleQ.end());
    _titleQ.push_back(index);
    if (_titleQ.size() == 4) _titleQ.pop_front();
    return index;
}

std::tuple<engine::Vector3, engine::Vector3, float> UISettleView::UISettle::CalculateControlPoint(engine::Vector2 S, engine::Vector2 E) {
    const auto& profile = EffectManager::Instance().Profile();
    const float theta = profile.GameSuccess_GlowFlyRhomboidDegree * 0.017453292f;
    const float dx = E.x - S.x, dy = E.y - S.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    if (d <= 0.0f) return {{S.x, S.y, 0.0f}, {E.x, E.y, 0.0f}, 0.0f};
    const float alpha = std::acos(std::clamp(dx / d, -1.0f, 1.0f));
    float phi = 0.0f;
    if (dy >= 0) phi = dx > 0 ? alpha + theta : alpha - theta;
    else phi = dx > 0 ? -alpha - theta : theta - alpha;
    const float L = d * profile.GameSuccess_GlowFlyRhomboidHeightRatio / std::sin(theta);
    const engine::Vector3 c1{S.x + L * std::cos(phi), S.y + L * std::sin(phi), 0.0f};
    const engine::Vector3 c2{E.x + L * std::cos(phi), E.y + L * std::sin(phi), 0.0f};
    const float k = (d + L) / static_cast<float>(profile.GameSuccess_GlowFlyBaseDistance);
    return {c1, c2, k};
}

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
