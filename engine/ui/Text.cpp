/*
 * Lays a string out in its rectangle and turns the glyph quads into mesh parts in canvas units.
 * The setters only store a value and mark the vertices dirty; the layout itself is redone lazily
 * in CachedTextGenerator, which compares the current text and settings with those it last used.
 * Layout runs in scaled pixels, so sizes and positions are divided by the scale factor on the way
 * out.
 */
#include "engine/ui/Text.h"

#include "engine/scene/RectTransform.h"
#include "engine/text/IVertexModifier.h"
#include "engine/text/TextRenderer.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
template <class T>
void Change(T& field, T value, Text& text) {
    // An equal value returns early, so assigning the same setting repeatedly does not dirty the
    // mesh.
    if (field == value) return;
    field = value;
    text.SetVerticesDirty();
}
}  // namespace

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    SetVerticesDirty();
}
void Text::SetFont(const Font* font) { Change(font_, font, *this); }
void Text::SetFontSize(int size) { Change(fontSize_, size, *this); }
void Text::SetFontStyle(FontStyle style) { Change(fontStyle_, style, *this); }
void Text::SetAlignment(TextAnchor anchor) { Change(alignment_, anchor, *this); }
void Text::SetLineSpacing(float spacing) { Change(lineSpacing_, spacing, *this); }
void Text::SetSupportRichText(bool v) { Change(richText_, v, *this); }
void Text::SetHorizontalOverflow(HorizontalWrapMode mode) { Change(horizontalOverflow_, mode, *this); }
void Text::SetVerticalOverflow(VerticalWrapMode mode) { Change(verticalOverflow_, mode, *this); }
void Text::SetResizeTextForBestFit(bool v) { Change(bestFit_, v, *this); }
void Text::SetResizeTextMinSize(int size) { Change(minSize_, size, *this); }
void Text::SetResizeTextMaxSize(int size) { Change(maxSize_, size, *this); }

float Text::PixelsPerUnit() const {
    const Canvas* canvas = GetCanvas();
    // Without a canvas the text is laid out at one pixel per unit, which keeps the divisions by
    // the scale factor harmless.
    return canvas ? canvas->ScaleFactor() : 1.0f;
}

TextGenerationSettings Text::GetGenerationSettings(Vector2 extents) const {
    TextGenerationSettings s;
    s.font = font_;
    s.fontSize = fontSize_;
    s.fontStyle = fontStyle_;
    s.richText = richText_;
    s.lineSpacing = lineSpacing_;
    s.textAnchor = alignment_;
    s.horizontalOverflow = horizontalOverflow_;
    s.verticalOverflow = verticalOverflow_;
    s.resizeTextForBestFit = bestFit_;
    s.resizeTextMinSize = minSize_;
    s.resizeTextMaxSize = maxSize_;
    s.generationExtents = extents;
    s.pivot = GetRectTransform()->Pivot();
    s.color = GetColor();
    s.scaleFactor = PixelsPerUnit();
    return s;
}

const TextGenerator& Text::CachedTextGenerator() const {
    // Settings are built afresh on each call because some inputs, such as the rectangle's size and
    // the canvas scale, change without passing through a setter here.
    TextGenerationSettings s = GetGenerationSettings(GetRectTransform()->GetRect().size());
    // The flag forces the first Populate even where a new generator already compares equal, as it
    // could with an empty text.
    if (!generated_ || generator_.Text() != text_ || !(generator_.Settings() == s)) {
        generator_.Populate(text_, s);
        generated_ = true;
    }
    return generator_;
}

float Text::PreferredWidth() const {
    TextGenerationSettings s = GetGenerationSettings({0, 0});
    // The generator measures in scaled pixels: 300 pixels at a scale factor of 2 are 150 canvas
    // units.
    return TextGenerator::GetPreferredWidth(text_, s) / s.scaleFactor;
}

float Text::PreferredHeight() const {
    // Height depends on the rectangle's present width, so a layout pass has to settle the width
    // before it asks for this.
    TextGenerationSettings s = GetGenerationSettings({GetRectTransform()->GetRect().width, 0});
    return TextGenerator::GetPreferredHeight(text_, s) / s.scaleFactor;
}

void Text::OnPopulateMesh(UIMesh& mesh) {
    const TextGenerator& gen = CachedTextGenerator();
    std::vector<IVertexModifier*> modifiers;
    const auto found = GetGameObject()->ComponentsOfType<IVertexModifier>();
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (found.ComponentAt(i)->Enabled()) modifiers.push_back(found[i]);
    }
    std::vector<TextVertex> verts = TextRenderer::ModifiedVertices(gen, modifiers);
    // The scale comes from the settings the layout was made with, so positions convert back by the
    // same factor.
    float toUnits = 1.0f / gen.Settings().scaleFactor;
    const auto& glyphs = gen.Glyphs();
    const Texture* page = nullptr;
    // Stops at the last whole quad, since modifiers may return fewer vertices than the glyphs
    // need: with 3 glyphs and 10 vertices, q = 1 passes (7 < 10) and q = 2 does not (11 < 10).
    for (std::size_t q = 0; q < glyphs.size() && 4 * q + 3 < verts.size(); ++q) {
        // Neighbouring glyphs on one texture share a part. Order is kept rather than grouped, so
        // pages A, A, B, A give three parts.
        if (!page || glyphs[q].texture.get() != page) {
            mesh.BeginPart(glyphs[q].texture).alphaTexture = true;
            page = glyphs[q].texture.get();
        }
        // The generator's order is top-left, top-right, bottom-right,
        // bottom-left; the mesh's starts at the bottom-left.
        static constexpr int order[4] = {3, 0, 1, 2};
        UIVertex corners[4];
        for (int k = 0; k < 4; ++k) {
            // For q = 2 this reads vertices 11, 8, 9 and 10.
            const TextVertex& v = verts[4 * q + static_cast<std::size_t>(order[k])];
            corners[k] = {{v.position.x * toUnits, v.position.y * toUnits, 0}, v.uv, static_cast<Color>(v.color)};
        }
        mesh.AddQuad(corners);
    }
}

}  // namespace engine
