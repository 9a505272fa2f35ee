/*
 * Declares a vertex modifier whose two public colours are blended by height over the whole text,
 * not separately for each line.
 */
#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/text/IVertexModifier.h"

// A vertical colour gradient over a text's glyphs.
class GradientText : public engine::Component, public engine::IVertexModifier {
public:
    engine::Color topColor = engine::Color::White();
    engine::Color bottomColor = engine::Color::Black();

    void ModifyVertices(std::vector<engine::TextVertex>& vertices, const engine::TextGenerator& text) override;
};
