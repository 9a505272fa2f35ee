/*
 * Recolours a text's vertices by height in two passes: the first finds the lowest and highest y,
 * the second blends from bottomColor to topColor between them.
 */
#include "game/ui/widgets/GradientText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

bool Approximately(float a, float b) {
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::denorm_min() * 8);
}

}  // namespace

void GradientText::ModifyVertices(std::vector<engine::TextVertex>& vertices, const engine::TextGenerator&) {
    if (!IsActiveAndEnabled() || vertices.empty()) return;
    float lowest = vertices.front().position.y;
    float highest = lowest;
    for (const auto& v : vertices) {
        lowest = std::min(lowest, v.position.y);
        highest = std::max(highest, v.position.y);
    }
    float height = highest - lowest;
    // A flat set of vertices would divide by zero; with a height of 1 their t stays at about 0 and
    // they take bottomColor.
    if (Approximately(height, 0)) height = 1;
    for (auto& v : vertices) {
        float t = std::clamp((v.position.y - lowest) / height, 0.0f, 1.0f);
        v.color = engine::Color32::From(engine::Color::Lerp(bottomColor, topColor, t));
    }
}
