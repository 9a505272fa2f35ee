#include "engine/text/TextRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"

namespace engine {

namespace {

float Edge(Vector2 a, Vector2 b, Vector2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// A shared edge is walked in opposite directions by its two triangles, so
// this tie rule gives a pixel centre on it to exactly one of them.
bool OwnsTies(Vector2 a, Vector2 b) { return b.y > a.y || (b.y == a.y && b.x < a.x); }

struct RasterVertex {
    Vector2 p;
    Vector2 uv;
    Color color;
};

void BlendOver(Color32& dst, Color src) {
    float sa = std::clamp(src.a, 0.0f, 1.0f);
    if (sa <= 0) return;
    Color d = dst;
    float outA = sa + d.a * (1.0f - sa);
    auto mix = [&](float s, float dc) { return (s * sa + dc * d.a * (1.0f - sa)) / outA; };
    dst = Color32::From({mix(src.r, d.r), mix(src.g, d.g), mix(src.b, d.b), outA});
}

void RasterTriangle(Texture& target, const Texture& coverage, RasterVertex a, RasterVertex b, RasterVertex c) {
    float area = Edge(a.p, b.p, c.p);
    if (std::fabs(area) < 1e-8f) return;
    if (area < 0) {
        std::swap(b, c);
        area = -area;
    }
    int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.p.x, b.p.x, c.p.x}))));
    int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.p.y, b.p.y, c.p.y}))));
    int x1 = std::min(target.Width() - 1, static_cast<int>(std::ceil(std::max({a.p.x, b.p.x, c.p.x}))));
    int y1 = std::min(target.Height() - 1, static_cast<int>(std::ceil(std::max({a.p.y, b.p.y, c.p.y}))));
    bool tieA = OwnsTies(b.p, c.p), tieB = OwnsTies(c.p, a.p), tieC = OwnsTies(a.p, b.p);
    auto& pixels = target.MutablePixels();
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            Vector2 p{x + 0.5f, y + 0.5f};
            float wa = Edge(b.p, c.p, p), wb = Edge(c.p, a.p, p), wc = Edge(a.p, b.p, p);
            if (wa < 0 || wb < 0 || wc < 0) continue;
            if ((wa == 0 && !tieA) || (wb == 0 && !tieB) || (wc == 0 && !tieC)) continue;
            wa /= area, wb /= area, wc /= area;
            Vector2 uv = a.uv * wa + b.uv * wb + c.uv * wc;
            Color col = a.color * wa + b.color * wb + c.color * wc;
            col.a *= coverage.Sample(uv.x, uv.y).a;
            BlendOver(pixels[static_cast<std::size_t>(y) * target.Width() + x], col);
        }
    }
}

}  // namespace

std::vector<TextVertex> TextRenderer::ModifiedVertices(const TextGenerator& text, const std::vector<IVertexModifier*>& modifiers) {
    std::vector<TextVertex> verts = text.Verts();
    for (IVertexModifier* m : modifiers) {
        if (!m) continue;
        std::vector<TextVertex> edited = verts;
        m->ModifyVertices(edited, text);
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
        if (!cmd || cmd->texture != glyphs[q].texture) {
            DrawCommand next = options.state;
            next.texture = glyphs[q].texture;
            next.vertices.clear();
            next.indices.clear();
            next.alphaTexture = true;
            cmd = &list.Add(std::move(next));
        }
        auto base = static_cast<std::uint32_t>(cmd->vertices.size());
        for (int v = 0; v < 4; ++v) {
            const TextVertex& tv = verts[q * 4 + v];
            cmd->vertices.push_back({transform.Apply(tv.position), tv.uv, Color(tv.color) * options.tint});
        }
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) cmd->indices.push_back(base + i);
    }
}

void TextRenderer::Rasterize(Texture& target, const TextGenerator& text, const TextTransform& transform, const TextDrawOptions& options) {
    const std::vector<TextVertex> verts = ModifiedVertices(text, options.modifiers);
    const auto& glyphs = text.Glyphs();
    for (std::size_t q = 0; q < glyphs.size(); ++q) {
        RasterVertex r[4];
        for (int v = 0; v < 4; ++v) {
            const TextVertex& tv = verts[q * 4 + v];
            r[v] = {transform.Apply(tv.position), tv.uv, Color(tv.color) * options.tint};
        }
        RasterTriangle(target, *glyphs[q].texture, r[0], r[1], r[2]);
        RasterTriangle(target, *glyphs[q].texture, r[0], r[2], r[3]);
    }
}

Texture TextRenderer::RenderToTexture(std::string_view text, const TextGenerationSettings& settings, Color32 background) {
    TextGenerator gen;
    gen.Populate(text, settings);
    const float scale = settings.scaleFactor > 0 ? settings.scaleFactor : 1.0f;
    const float w = settings.generationExtents.x * scale, h = settings.generationExtents.y * scale;
    const Rect lines = gen.RectExtents();
    // The area drawn, in text space: left edge, top edge, size.
    float left = w > 0 ? -settings.pivot.x * w : lines.xMin();
    float top = h > 0 ? (1.0f - settings.pivot.y) * h : lines.yMax();
    float width = w > 0 ? w : lines.width;
    float height = h > 0 ? h : lines.height;
    Texture out(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height)), background);
    Rasterize(out, gen, TextTransform::At({-left, top}));
    return out;
}

}  // namespace engine
