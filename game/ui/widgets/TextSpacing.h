#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/text/IVertexModifier.h"

namespace UITools {

// Extra horizontal distance between a text's characters, kept about the
// alignment; lines are not told apart.
class TextSpacing : public engine::Component, public engine::IVertexModifier {
public:
    float Spacing = 1;

    void ModifyVertices(std::vector<engine::TextVertex>& vertices, const engine::TextGenerator& text) override;
};

}  // namespace UITools
