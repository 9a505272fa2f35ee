#pragma once
#include <vector>

#include "engine/text/TextGenerator.h"

namespace engine {

// An effect that edits a text's glyph vertices after layout (a colour
// gradient, letter spacing). It receives a copy of the generator's
// vertices, four per quad in the order top-left, top-right, bottom-right,
// bottom-left, in text space; it may change positions, uvs and colours but
// not the number of vertices. The generator itself stays as laid out, so
// metrics read from it are never the effect's.
class IVertexModifier {
public:
    virtual ~IVertexModifier() = default;
    virtual void ModifyVertices(std::vector<TextVertex>& vertices, const TextGenerator& text) = 0;
};

}  // namespace engine
