/*
 * Spreads a text's characters by shifting each quad of four vertices along x, by an amount that
 * grows with its index and is corrected for the alignment. Too few vertices or zero Spacing leaves
 * the text as it is.
 */
#include "game/ui/widgets/TextSpacing.h"

#include "engine/ui/Text.h"

void UITools::TextSpacing::ModifyVertices(std::vector<engine::TextVertex>& vertices, const engine::TextGenerator&) {
    if (!IsActiveAndEnabled() || vertices.size() <= 3 || Spacing == 0) return;
    int alignment = 2;
    if (auto* text = GetComponent<engine::Text>()) {
        using A = engine::TextAnchor;
        switch (text->Alignment()) {
            case A::UpperLeft:
            case A::MiddleLeft:
            case A::LowerLeft: alignment = 0; break;
            case A::UpperCenter:
            case A::MiddleCenter:
            case A::LowerCenter: alignment = 1; break;
            default: alignment = 2; break;
        }
    }
    const std::size_t quads = vertices.size() / 4;
    const float n = static_cast<float>(quads);
    for (std::size_t q = 0; q < quads; ++q) {
        // With Spacing 3 and 3 quads the offsets are 0, 3, 6 for left, -3, 0, 3 for centre and -6,
        // -3, 0 for right.
        float offset = Spacing * static_cast<float>(q);
        if (alignment == 1) offset -= Spacing * (n - 1) * 0.5f;
        if (alignment == 2) offset -= Spacing * (n - 1);
        for (std::size_t k = 0; k < 4; ++k) vertices[q * 4 + k].position.x += offset;
    }
}
