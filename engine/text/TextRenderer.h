#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/text/IVertexModifier.h"
#include "engine/text/TextGenerator.h"

namespace engine {

// Text space (y up, origin at the pivot) to screen pixels (origin
// top-left, y down): screen = origin + xAxis * x + yAxis * y.
struct TextTransform {
    Vector2 origin;
    Vector2 xAxis{1, 0};
    Vector2 yAxis{0, -1};

    constexpr Vector2 Apply(Vector2 p) const { return origin + xAxis * p.x + yAxis * p.y; }
    // The pivot at `pivot` on screen, `scale` screen pixels per text-space
    // pixel (the canvas scale over the generator's scaleFactor), unrotated.
    static constexpr TextTransform At(Vector2 pivot, float scale = 1.0f) { return {pivot, {scale, 0}, {0, -scale}}; }
};

struct TextDrawOptions {
    Color tint = Color::White();              // multiplies every vertex colour (a canvas group's alpha)
    std::vector<IVertexModifier*> modifiers;  // applied in order; not owned
    DrawCommand state;                        // clip, holes, grey and blend for the commands made
};

// Draws what a TextGenerator laid out.
class TextRenderer {
public:
    // The generator's vertices after the modifiers. A modifier that changes
    // the vertex count is a fault: it is logged and its change dropped.
    static std::vector<TextVertex> ModifiedVertices(const TextGenerator& text, const std::vector<IVertexModifier*>& modifiers);

    // Adds the quads to the list, one command per run of quads on the same
    // atlas page, each an alphaTexture command.
    static void Emit(DrawList& list, const TextGenerator& text, const TextTransform& transform, const TextDrawOptions& options = {});

    // Rasterises the quads into `target` (pixels as screen pixels), blending
    // over what is there; options.state is not used.
    static void Rasterize(Texture& target, const TextGenerator& text, const TextTransform& transform,
                          const TextDrawOptions& options = {});

    // Lays out and draws a text into a new texture: the extents' rectangle
    // (scaled), or where an extent is unbounded the lines' own extent.
    static Texture RenderToTexture(std::string_view text, const TextGenerationSettings& settings,
                                   Color32 background = {0, 0, 0, 0});
};

}  // namespace engine
