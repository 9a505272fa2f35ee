/*
 * Follows text from a finished TextGenerator layout to draw commands and on to pixels. Emit turns
 * the generator's vertices into textured quads, passing them through the vertex modifiers, the
 * transform and the tint, without touching the layout itself. RenderToTexture takes only a text
 * and its settings and needs no window. The expected values are read back from a generator filled
 * with the same input.
 */
#include <gtest/gtest.h>

#include "engine/text/TextRenderer.h"
#include "support/PlayerFixture.h"

using namespace engine;

namespace {

TextGenerationSettings Label(float width, float height) {
    TextGenerationSettings s;
    s.fontSize = 24;
    s.pivot = {0, 1};
    s.generationExtents = {width, height};
    s.color = Color(1, 0, 0, 1);
    return s;
}

// Edits the vertices in place and keeps their number, so several of these can be chained and their
// shifts add up.
struct ShiftX : IVertexModifier {
    float dx;
    explicit ShiftX(float d) : dx(d) {}
    void ModifyVertices(std::vector<TextVertex>& v, const TextGenerator&) override {
        for (auto& vert : v) vert.position.x += dx;
    }
};

// Breaks the rule that a modifier keeps the vertex count, to show what the renderer does with such
// a result.
struct DropAll : IVertexModifier {
    void ModifyVertices(std::vector<TextVertex>& v, const TextGenerator&) override { v.clear(); }
};

TEST(TextRendererTest, EmitsCoverageQuadsThroughTheTransform) {
    TextGenerator g;
    g.Populate("Ab 中", Label(300, 50));
    // Four characters but three glyphs, since the space draws nothing.
    ASSERT_EQ(g.Glyphs().size(), 3u);
    DrawList list;
    const auto t = TextTransform::At({100, 200}, 2);
    TextDrawOptions options;
    options.tint = Color(1, 1, 1, 0.5f);
    options.state.clip = true;
    options.state.clipRect = Rect(0, 0, 10, 10);
    TextRenderer::Emit(list, g, t, options);

    // Counts vertices, not quads, and runs on across commands, because the glyphs may be split by
    // texture. Dividing by 4 gives the glyph: vertex 9 belongs to glyph 2.
    std::size_t quad = 0;
    for (const auto& cmd : list.Commands()) {
        EXPECT_TRUE(cmd.alphaTexture);
        EXPECT_TRUE(cmd.clip);
        // Each quad has four vertices and six indices, so the cross products agree: one quad gives
        // 6 * 4 = 4 * 6.
        ASSERT_EQ(cmd.indices.size() * 4, cmd.vertices.size() * 6);
        for (std::size_t v = 0; v < cmd.vertices.size(); ++v, ++quad) {
            const TextVertex& src = g.Verts()[quad];
            EXPECT_EQ(cmd.texture, g.Glyphs()[quad / 4].texture);
            // Layout y grows upwards and screen y downwards, hence the minus. With scale 2 a
            // vertex at (5, -10) lands on (110, 220).
            EXPECT_EQ(cmd.vertices[v].position, Vector2(100 + 2 * src.position.x, 200 - 2 * src.position.y));
            EXPECT_EQ(cmd.vertices[v].uv, src.uv);
            // The tint multiplies the text's own alpha of 1 by 0.5.
            EXPECT_FLOAT_EQ(cmd.vertices[v].color.a, 0.5f);
        }
    }
    EXPECT_EQ(quad, 12u);
    // Top-left corner first: on screen it lies above and left of the bottom-right.
    const auto& first = list.Commands()[0].vertices;
    EXPECT_LT(first[0].position.y, first[2].position.y);
    EXPECT_LT(first[0].position.x, first[2].position.x);
}

TEST(TextRendererTest, VertexModifiersEditTheDrawnQuadsOnly) {
    TextGenerator g;
    g.Populate("AB", Label(300, 50));
    const std::vector<TextVertex> laidOut = g.Verts();
    ShiftX shift(10);
    TextDrawOptions options;
    options.modifiers = {&shift, &shift};
    DrawList list;
    TextRenderer::Emit(list, g, TextTransform::At({0, 0}), options);
    ASSERT_EQ(list.Commands().size(), 1u);
    // The same modifier is listed twice and runs twice: 10 + 10.
    EXPECT_FLOAT_EQ(list.Commands()[0].vertices[0].position.x, g.Verts()[0].position.x + 20);
    EXPECT_EQ(g.Verts(), laidOut) << "the generator keeps its layout";

    qmtest::LogCapture log;
    DropAll drop;
    // The emptied list is thrown away and the next modifier gets the vertices as they were before,
    // so the shift of 10 still applies.
    auto verts = TextRenderer::ModifiedVertices(g, {&drop, &shift});
    EXPECT_EQ(verts.size(), g.Verts().size());
    EXPECT_FLOAT_EQ(verts[0].position.x, g.Verts()[0].position.x + 10);
    EXPECT_TRUE(log.Contains("changed the vertex count from 8 to 0"));
}

// Tells whether a pixel in the rectangle has any alpha. The right and bottom bounds are excluded,
// so neighbouring areas can share an edge.
bool Inked(const Texture& t, int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (t.GetPixel(x, y).a > 0) return true;
    return false;
}

TEST(TextRendererTest, RendersHeadlessIntoATexture) {
    auto s = Label(120, 40);
    Texture a = TextRenderer::RenderToTexture("I 中", s);
    ASSERT_EQ(a.Width(), 120);
    ASSERT_EQ(a.Height(), 40);
    TextGenerator g;
    g.Populate("I 中", s);
    const auto& c = g.Characters();
    int iRight = static_cast<int>(c[1].cursorPos.x), hanLeft = static_cast<int>(c[2].cursorPos.x);
    int hanRight = static_cast<int>(c[2].cursorPos.x + c[2].charWidth);
    EXPECT_TRUE(Inked(a, 0, 0, iRight, 40)) << "the I";
    EXPECT_TRUE(Inked(a, hanLeft, 0, hanRight, 40)) << "the ideograph";
    EXPECT_FALSE(Inked(a, hanRight + 2, 0, 120, 40)) << "nothing past the text";
    // The stem of the I is solid text colour.
    bool solid = false;
    for (const auto& p : a.Pixels()) solid = solid || p == Color32{255, 0, 0, 255};
    EXPECT_TRUE(solid);

    Texture b = TextRenderer::RenderToTexture("I 中", s);
    EXPECT_EQ(a.Pixels(), b.Pixels()) << "deterministic";

    // Unbounded extents: the texture takes the size of the lines.
    Texture fit = TextRenderer::RenderToTexture("I 中", Label(0, 0));
    // Rounded up, so that a width of 30.2 gets 31 columns and its last part is not cut off.
    EXPECT_EQ(fit.Width(), static_cast<int>(std::ceil(g.PreferredWidth())));
    EXPECT_EQ(fit.Height(), static_cast<int>(std::ceil(g.Lines()[0].height)));
}

}  // namespace
