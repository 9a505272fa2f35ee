#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/text/TextGenerationSettings.h"

namespace engine {

// One corner of a glyph quad in text space; uv into the quad's atlas page
// (v down); colour from the settings or a <color> tag.
struct TextVertex {
    Vector2 position;
    Vector2 uv;
    Color32 color;
    constexpr bool operator==(const TextVertex&) const = default;
};

// The character at one index: the cursor on its line's top edge at the
// character's left, and the distance to the next character's cursor
// (the advance, with kerning towards the next character on the line).
struct UICharInfo {
    Vector2 cursorPos;
    float charWidth = 0;
    constexpr bool operator==(const UICharInfo&) const = default;
};

// One line: its first character, its top edge, its height (the tallest
// size on it) and `leading`, the room the line spacing adds below it
// (height x (lineSpacing - 1)); line k+1 starts height + leading below
// line k.
struct UILineInfo {
    int startCharIdx = 0;
    float height = 0;
    float topY = 0;
    float leading = 0;
    constexpr bool operator==(const UILineInfo&) const = default;
};

// The quad of Verts() [4k, 4k + 4): the character it draws and its page.
struct TextGlyph {
    int charIndex = 0;
    TexturePtr texture;
    bool operator==(const TextGlyph&) const = default;
};

// Lays out a UTF-8 text, as the engine's text generator does.
//
// Coordinates ("text space"): scaled pixels (units x scaleFactor), x to
// the right, y UP, origin at the pivot of the generation rectangle; the
// rectangle spans x from -pivot.x * W to (1 - pivot.x) * W and y from
// -pivot.y * H to (1 - pivot.y) * H (W, H the scaled extents). So with
// pivot (0, 1) the origin is the top-left corner and lower lines have more
// negative y. Divide by scaleFactor for units.
//
// Characters are indexed in UTF-16 units of the input, every one of them:
// markup characters keep their indexes (zero width where they stand), so
// do newlines; the second unit of a character outside the BMP has zero
// width. Quads are made only for characters with ink, four vertices each
// in the order top-left, top-right, bottom-right, bottom-left.
//
// Lines break at spaces (spaces at a break hang at the line's end and do
// not count for alignment; a tab counts as a space), a word longer than
// the width breaks between characters, and "\n" always breaks; other
// control characters take no room. With vertical truncation the lines
// whose bottom falls below the rectangle are dropped (the first line is
// always kept); their characters report zero width at the end of the last
// line kept. With best fit, sizes in <size> tags scale with the chosen
// size relative to resizeTextMaxSize.
//
// The same text and settings give the same numbers on every run.
class TextGenerator {
public:
    // Throws when the font's file cannot be read.
    void Populate(std::string_view text, const TextGenerationSettings& settings);

    const std::string& Text() const { return text_; }
    const TextGenerationSettings& Settings() const { return settings_; }

    const std::vector<TextVertex>& Verts() const { return verts_; }
    const std::vector<TextGlyph>& Glyphs() const { return glyphs_; }
    const std::vector<UICharInfo>& Characters() const { return characters_; }
    const std::vector<UILineInfo>& Lines() const { return lines_; }

    int VertexCount() const { return static_cast<int>(verts_.size()); }
    int CharacterCount() const { return static_cast<int>(characters_.size()); }
    // Characters up to the end of the last line kept.
    int CharacterCountVisible() const { return characterCountVisible_; }
    int LineCount() const { return static_cast<int>(lines_.size()); }
    // The size laid out in, scaled (fontSize, or best fit's choice, x scaleFactor, rounded).
    int FontSizeUsedForBestFit() const { return fontSizeUsed_; }
    // Widest line (trailing spaces excluded) and height of all lines,
    // truncated ones included.
    float PreferredWidth() const { return preferredWidth_; }
    float PreferredHeight() const { return preferredHeight_; }
    // The lines kept, each from its left edge to its width.
    Rect RectExtents() const { return rectExtents_; }

    // The engine's layout sizes, in scaled pixels, at fontSize (best fit is
    // not used): the width with no wrapping, and the height wrapped at the
    // extents' width with no height limit.
    static float GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings);
    static float GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings);

private:
    std::string text_;
    TextGenerationSettings settings_;
    std::vector<TextVertex> verts_;
    std::vector<TextGlyph> glyphs_;
    std::vector<UICharInfo> characters_;
    std::vector<UILineInfo> lines_;
    int characterCountVisible_ = 0;
    int fontSizeUsed_ = 0;
    float preferredWidth_ = 0;
    float preferredHeight_ = 0;
    Rect rectExtents_;
};

}  // namespace engine
