/*
 * Turns a laid-out text into draw commands, or straight into pixels. ModifiedVertices runs the
 * caller's modifiers over a copy of the generator's vertices, Emit groups the quads into commands
 * by atlas page, Rasterize draws those into a texture, and RenderToTexture does it all from a
 * string.
 */
#include "engine/text/TextRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/render/Rasterizer.h"

namespace engine {

std::vector<TextVertex> TextRenderer::ModifiedVertices(const TextGenerator& text, const std::vector<IVertexModifier*>& modifiers) {
    std::vector<TextVertex> verts = text.Verts();
    for (IVertexModifier* m : modifiers) {
        if (!m) continue;
        // Each modifier edits a copy of its predecessor's result, so a rejected edit leaves that
        // result intact.
        std::vector<TextVertex> edited = verts;
        m->ModifyVertices(edited, text);
        // Emit finds quad q at vertices 4q to 4q + 3, so the count must not change.
        if (edited.size() != verts.size()) {
            Debug::LogError("A text vertex modifier changed the vertex count from " + std::to_string(verts.size()) + " to " +
                            std::to_string(edited.size()) + "; its change is ignored");
            continue;
        }
        verts = std::move(edited);
    }
    return verts;
}

void TextRenderer::Emit(DrawList& list, const TextGenerator& text, const TextTransform& transform, const TextDrawOptions& options) {
    const std::vector<TextVertex> verts = ModifiedVertices(text, options.modifiers);
    const auto& glyphs = text.Glyphs();
    DrawCommand* cmd = nullptr;
    for (std::size_t q = 0; q < glyphs.size(); ++q) {
        // Only neighbouring quads share a command, which keeps text order: pages A, A, B, A give
        // three commands.
        if (!cmd || cmd->texture != glyphs[q].texture) {
            DrawCommand next = options.state;
            next.texture = glyphs[q].texture;
            next.vertices.clear();
            next.indices.clear();
            next.alphaTexture = true;
            cmd = &list.Add(std::move(next));
        }
        // Indices count within the command, so its second quad starts at 4 and yields 4, 5, 6, 4,
        // 6, 7.
        auto base = static_cast<std::uint32_t>(cmd->vertices.size());
        for (int v = 0; v < 4; ++v) {
            const TextVertex& tv = verts[q * 4 + v];
            cmd->vertices.push_back({transform.Apply(tv.position), tv.uv, Color(tv.color) * options.tint});
        }
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) cmd->indices.push_back(base + i);
    }
}

void TextRenderer::Rasterize(Texture& target, const TextGenerator& text, const TextTransform& transform, const TextDrawOptions& options) {
    TextDrawOptions plain = options;
    // Only the draw state is reset; tint and modifiers still apply.
    plain.state = {};
    DrawList list;
    Emit(list, text, transform, plain);
    Rasterizer::Draw(list, target);
}

Texture TextRenderer::RenderToTexture(std::string_view text, const TextGenerationSettings& settings, Color32 background) {
    TextGenerator gen;
    gen.Populate(text, settings);
    // Must match the generator's own fallback, or the area would not fit the layout.
    const float scale = settings.scaleFactor > 0 ? settings.scaleFactor : 1.0f;
    const float w = settings.generationExtents.x * scale, h = settings.generationExtents.y * scale;
    const Rect lines = gen.RectExtents();
    // The area drawn, in text space: left edge, top edge, size.
    float left = w > 0 ? -settings.pivot.x * w : lines.xMin();
    // Each axis without an extent falls back to the measured lines.
    float top = h > 0 ? (1.0f - settings.pivot.y) * h : lines.yMax();
    float width = w > 0 ? w : lines.width;
    float height = h > 0 ? h : lines.height;
    // Rounded up so that a partly covered last row or column is kept: 120.3 becomes 121.
    Texture out(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height)), background);
    Rasterize(out, gen, TextTransform::At({-left, top}));
    return out;
}

}  // namespace engine
