/*
 * Turns a UTF-8 string and its settings into lines, cursor positions and textured glyph quads.
 * Shape runs once per text and keeps widths in font units, so BreakLines and MeasureLines can be
 * repeated at many pixel sizes without resolving glyphs again. BreakLines yields where each line
 * starts, MeasureLines turns those starts into sizes and tops, and BlockOf gives the height they
 * cover together. Populate runs this chain, drops lines that do not fit, anchors the rest and
 * fills the generator's vectors; the two preferred-size functions stop after measuring and store
 * nothing.
 */
#include "engine/text/TextGenerator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Utf8.h"
#include "engine/text/Font.h"
#include "engine/text/FontRegistry.h"
#include "engine/text/RichText.h"

namespace engine {

namespace {

// Slack for sums of float advances when testing whether text fits.
constexpr float kFitEpsilon = 0.01f;

// Glyph and Space move the pen. Newline takes no width but counts towards its line's height;
// Markup and Ignorable affect neither, yet keep their items so that every input index gets a
// cursor.
enum class Kind : std::uint8_t { Glyph, Space, Newline, Markup, Ignorable };

// One character of the input with what layout needs of it at any size.
struct Item {
    // Counts UTF-16 units, not items, so the two numberings part after the first character outside
    // the BMP.
    int index = 0;  // first UTF-16 unit
    int units = 1;
    Kind kind = Kind::Glyph;
    // Resolved for these two kinds only; check Advances before reading glyph.face.
    ResolvedGlyph glyph;  // Glyph and Space
    int advance = 0;      // font units of glyph.face
    int unitsPerEm = 1;
    int kern = 0;       // font units, towards item `kernWith`
    // Kept so that the kerning can be left out when a line break falls between the pair.
    int kernWith = -1;  // the next character, when kerning applies between them
    int tagSize = 0;    // from <size>; 0: the base size
    Color32 color;
};

// The text with its font resolved but no pixel size chosen: one item per code point, in input
// order.
struct Shaped {
    const Font* font = nullptr;
    std::vector<Item> items;
    int unitCount = 0;
};

Kind Classify(char32_t c) {
    // Newline and tab lie below 0x20 themselves, so both must be tested before the control range.
    // A carriage return falls through to Ignorable.
    if (c == U'\n') return Kind::Newline;
    if (c == U' ' || c == U'\t') return Kind::Space;
    if (c < 0x20 || c == 0x7F) return Kind::Ignorable;
    return Kind::Glyph;
}

bool Advances(Kind k) { return k == Kind::Glyph || k == Kind::Space; }

Shaped Shape(std::string_view text, const TextGenerationSettings& s) {
    Shaped out;
    out.font = s.font ? s.font : &FontRegistry::Instance().Default();
    std::vector<Utf8CodePoint> cps = Utf8::DecodeWithUtf16Indexes(text);
    RichTextStyle base;
    base.bold = s.fontStyle == FontStyle::Bold || s.fontStyle == FontStyle::BoldAndItalic;
    base.italic = s.fontStyle == FontStyle::Italic || s.fontStyle == FontStyle::BoldAndItalic;
    RichText rt = s.richText ? RichText::Parse(cps, base) : RichText::Plain(cps.size(), base);
    Color32 baseColor = Color32::From(s.color);

    out.items.resize(cps.size());
    for (std::size_t i = 0; i < cps.size(); ++i) {
        Item& it = out.items[i];
        const RichTextStyle& st = rt.Style(i);
        it.index = cps[i].utf16Index;
        it.units = cps[i].utf16Units;
        it.kind = rt.IsMarkup(i) ? Kind::Markup : Classify(cps[i].value);
        it.tagSize = st.size;
        it.color = st.color.value_or(baseColor);
        if (Advances(it.kind)) {
            // A tab borrows the space's glyph and so is exactly one space wide; there are no tab
            // stops.
            char32_t c = cps[i].value == U'\t' ? U' ' : cps[i].value;
            it.glyph = out.font->Resolve(c, st.bold, st.italic);
            it.advance = it.glyph.face->Advance(it.glyph.glyph);
            it.unitsPerEm = it.glyph.face->UnitsPerEm();
        }
    }
    // The last character's index plus its units: for one ASCII letter and one character outside
    // the BMP, 1 + 2 = 3.
    out.unitCount = cps.empty() ? 0 : cps.back().utf16Index + cps.back().utf16Units;

    // Kerning pairs characters of one face and size; markup between them
    // does not part them, anything else does.
    int prev = -1;
    for (int i = 0; i < static_cast<int>(out.items.size()); ++i) {
        Item& it = out.items[i];
        if (it.kind == Kind::Markup) continue;
        if (!Advances(it.kind)) {
            prev = -1;
            continue;
        }
        if (prev >= 0) {
            Item& p = out.items[prev];
            // A bold tag around the second letter changes the face or the synthetic flag and ends
            // the pair, while a colour tag does not, since colour is not compared.
            if (p.glyph.face == it.glyph.face && p.tagSize == it.tagSize &&
                p.glyph.syntheticBold == it.glyph.syntheticBold && p.glyph.syntheticItalic == it.glyph.syntheticItalic) {
                int k = it.glyph.face->Kerning(p.glyph.glyph, it.glyph.glyph);
                if (k != 0) {
                    // The kerning belongs to the left character, so adding it to that character's
                    // advance places the right one.
                    p.kern = k;
                    p.kernWith = i;
                }
            }
        }
        prev = i;
    }
    return out;
}

// Pixel sizes at one base size.
struct Sizing {
    float base = 14;      // font-size units
    // Best fit sets this to size / largest size: at 30 out of 40 it is 0.75, and <size=20> is laid
    // out as 15.
    float tagScale = 1;   // applied to <size> values
    float scale = 1;      // pixels per unit

    float Px(const Item& it) const { return (it.tagSize > 0 ? it.tagSize * tagScale : base) * scale; }
    // Font units to pixels: 600 units at 20 px in a face of 1000 units per em give 12 px. The
    // synthetic bold extra already depends on px, so it is added after the scaling.
    static float Advance(const Item& it, float px) {
        float a = static_cast<float>(it.advance) * px / static_cast<float>(it.unitsPerEm);
        if (it.glyph.syntheticBold) a += FontFace::SyntheticBoldExtra(px);
        return a;
    }
    static float Kern(const Item& it, float px) { return static_cast<float>(it.kern) * px / static_cast<float>(it.unitsPerEm); }
};

// The first item of every line. maxWidth 0: no wrapping.
std::vector<int> BreakLines(const Shaped& sh, const Sizing& sz, float maxWidth) {
    // Greedy and single pass, except that an overflow sends the loop back to the start of the new
    // line. The result has at least one entry, {0} for empty text, and MeasureLines and BlockOf
    // rely on that.
    const auto& items = sh.items;
    const int n = static_cast<int>(items.size());
    std::vector<int> starts{0};
    int lineStart = 0;
    float pen = 0;
    bool hasGlyph = false;   // a glyph stands on the line already
    bool afterSpace = false; // the last character with an advance was a space
    int lastBreak = -1;      // the latest place on the line where a word starts after a space
    int runStart = -1;       // first of the markup run just before the current character
    auto newLine = [&](int at) {
        starts.push_back(at);
        lineStart = at;
        pen = 0;
        hasGlyph = afterSpace = false;
        lastBreak = runStart = -1;
    };
    for (int i = 0; i < n;) {
        const Item& it = items[i];
        switch (it.kind) {
            case Kind::Markup:
            case Kind::Ignorable:
                // Remembers where the run began, so that an opening tag goes to the next line
                // together with the word it styles.
                if (runStart < 0) runStart = i;
                ++i;
                break;
            case Kind::Newline:
                // The newline stays the last item of the line it ends. After a final newline the
                // new start equals n, which makes an empty last line.
                newLine(i + 1);
                ++i;
                break;
            case Kind::Space: {
                // Spaces never break a line: they hang past its end.
                float px = sz.Px(it);
                pen += Sizing::Advance(it, px) + Sizing::Kern(it, px);
                afterSpace = true;
                // Markup in front of a space stays with the space; only what follows the last
                // space travels with the word.
                runStart = -1;
                ++i;
                break;
            }
            case Kind::Glyph: {
                // Markup just before a word moves with it.
                int lead = runStart >= 0 ? runStart : i;
                runStart = -1;
                if (afterSpace && lead > lineStart) lastBreak = lead;
                float px = sz.Px(it);
                float advance = Sizing::Advance(it, px);
                // With width 50 and 10 px characters, "aaa bbb" reaches the first b at pen 40 and
                // it just fits. The second b would end at 60, so the line breaks at item 4 and the
                // starts are {0, 4}.
                if (maxWidth > 0 && pen + advance > maxWidth + kFitEpsilon) {
                    // The start of the current word comes first; failing that, the word is split
                    // before this character. A glyph that is alone on its line stays there even if
                    // it is too wide, since moving it would gain nothing and the loop would never
                    // advance.
                    int at = lastBreak > lineStart ? lastBreak : (hasGlyph ? lead : -1);
                    if (at >= 0) {
                        newLine(at);
                        // The word is measured again from pen 0, as the widths added so far
                        // belonged to the old line.
                        i = at;
                        break;
                    }
                }
                pen += advance + Sizing::Kern(it, px);
                hasGlyph = true;
                afterSpace = false;
                ++i;
                break;
            }
        }
    }
    return starts;
}

struct Line {
    // Half open. Consecutive lines share their boundary, so together they cover every item, with
    // markup, hanging spaces and newlines included.
    int begin = 0, end = 0;  // items
    float px = 0;            // tallest size on the line, pixels
    float height = 0, ascent = 0;
    float width = 0;         // to the right edge of the last glyph
    float top = 0;           // relative to the first line's top
};

// Kerning towards a character that wrapped to the next line is dropped, so it does not shift the
// end of this one.
float KernOnLine(const Item& it, const Line& line, float px) {
    return it.kernWith >= 0 && it.kernWith < line.end ? Sizing::Kern(it, px) : 0.0f;
}

std::vector<Line> MeasureLines(const Shaped& sh, const Sizing& sz, const std::vector<int>& starts, float lineSpacing) {
    const auto& items = sh.items;
    const int n = static_cast<int>(items.size());
    // Line metrics come from the font of the settings, not from the face each glyph resolved to,
    // so lines of equal size are equally high whatever characters they hold.
    const float upem = static_cast<float>(sh.font->UnitsPerEm());
    const float lineHeight = static_cast<float>(sh.font->LineHeight());
    const float ascender = static_cast<float>(sh.font->Ascender());
    std::vector<Line> lines(starts.size());
    float top = 0;
    for (std::size_t k = 0; k < starts.size(); ++k) {
        Line& line = lines[k];
        line.begin = starts[k];
        line.end = k + 1 < starts.size() ? starts[k + 1] : n;
        for (int i = line.begin; i < line.end; ++i) {
            // The newline counts too, so a blank line inside a <size> tag gets that tag's height.
            if (Advances(items[i].kind) || items[i].kind == Kind::Newline) line.px = std::max(line.px, sz.Px(items[i]));
        }
        // Reached by a line with nothing sized on it, such as empty text, the line after a final
        // newline, or markup alone. It still gets a height, so a cursor can stand there.
        if (line.px <= 0) line.px = sz.base * sz.scale;
        line.height = lineHeight * line.px / upem;
        line.ascent = ascender * line.px / upem;
        float pen = 0;
        for (int i = line.begin; i < line.end; ++i) {
            const Item& it = items[i];
            if (!Advances(it.kind)) continue;
            float px = sz.Px(it);
            float advance = Sizing::Advance(it, px);
            // Updated at glyphs only, which leaves out trailing spaces; leading spaces count,
            // because they have already moved the pen.
            if (it.kind == Kind::Glyph) line.width = pen + advance;
            pen += advance + KernOnLine(it, line, px);
        }
        line.top = top;
        // Spacing stretches the pitch, not the line: a height of 24 with spacing 1.5 puts the next
        // top 36 lower.
        top -= line.height * lineSpacing;
    }
    return lines;
}

// Top and bottom of lines [0, count).
struct Block {
    float top = 0, bottom = 0;
    float Height() const { return top - bottom; }
};

// Needs at least one line, as the first is read unconditionally. The last line is not always the
// lowest: with spacing 0.5 and heights 40 and 10, the second line spans -20 to -30 while the first
// reaches -40, hence the min and max over all of them.
Block BlockOf(const std::vector<Line>& lines, std::size_t count) {
    Block b{lines[0].top, lines[0].top - lines[0].height};
    for (std::size_t k = 1; k < count; ++k) {
        b.top = std::max(b.top, lines[k].top);
        b.bottom = std::min(b.bottom, lines[k].top - lines[k].height);
    }
    return b;
}

float WidestLine(const std::vector<Line>& lines) {
    float w = 0;
    for (const auto& l : lines) w = std::max(w, l.width);
    return w;
}

struct Frame {
    float scale = 1;
    // The 0 also works in the placement arithmetic, where it makes both edges of the rectangle
    // coincide at the origin.
    float width = 0, height = 0;  // scaled extents; 0: unbounded
    bool wrap = false;
};

Frame FrameOf(const TextGenerationSettings& s) {
    Frame f;
    f.scale = s.scaleFactor > 0 ? s.scaleFactor : 1.0f;
    f.width = s.generationExtents.x > 0 ? s.generationExtents.x * f.scale : 0.0f;
    f.height = s.generationExtents.y > 0 ? s.generationExtents.y * f.scale : 0.0f;
    f.wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap && f.width > 0;
    return f;
}

Sizing FixedSizing(const TextGenerationSettings& s, const Frame& f) {
    return {static_cast<float>(std::max(1, s.fontSize)), 1.0f, f.scale};
}

}  // namespace

// Shapes the text, picks a size, measures, truncates and then places, in that order: the anchor
// offset depends on the block of lines kept, and the quads depend on the offset.
void TextGenerator::Populate(std::string_view text, const TextGenerationSettings& settings) {
    // Nothing of an earlier layout survives, even when this one throws;
    // text and settings are copied first, since they may be our own.
    std::string ownedText(text);
    TextGenerationSettings ownedSettings = settings;
    *this = TextGenerator{};
    text_ = std::move(ownedText);
    settings_ = ownedSettings;

    const Shaped sh = Shape(text_, settings_);
    const Frame frame = FrameOf(settings_);
    const float breakWidth = frame.wrap ? frame.width : 0.0f;

    Sizing sz = FixedSizing(settings_, frame);
    std::vector<Line> lines;
    if (settings_.resizeTextForBestFit) {
        int hi = std::max(1, settings_.resizeTextMaxSize);
        int lo = std::max(1, settings_.resizeTextMinSize);
        // Limits given in reverse are accepted. With lo <= hi the loop below runs at least once,
        // so lines is never left empty.
        if (lo > hi) std::swap(lo, hi);
        for (int size = hi; size >= lo; --size) {
            sz = {static_cast<float>(size), static_cast<float>(size) / static_cast<float>(hi), frame.scale};
            lines = MeasureLines(sh, sz, BreakLines(sh, sz, breakWidth), settings_.lineSpacing);
            // With wrapping on, a long word split across lines still counts as fitting, so mostly
            // the height decides.
            bool fitsWidth = frame.width <= 0 || WidestLine(lines) <= frame.width + kFitEpsilon;
            bool fitsHeight = frame.height <= 0 || BlockOf(lines, lines.size()).Height() <= frame.height + kFitEpsilon;
            if (fitsWidth && fitsHeight) break;  // else the smallest size stays
        }
    } else {
        lines = MeasureLines(sh, sz, BreakLines(sh, sz, breakWidth), settings_.lineSpacing);
    }
    fontSizeUsed_ = static_cast<int>(std::lround(sz.base * sz.scale));
    preferredWidth_ = WidestLine(lines);
    preferredHeight_ = BlockOf(lines, lines.size()).Height();

    std::size_t kept = lines.size();
    if (settings_.verticalOverflow == VerticalWrapMode::Truncate && frame.height > 0) {
        // Starts at 1 so the first line survives. With height 50 and lines of 24, two lines take
        // 48 and three take 72, so two are kept.
        for (std::size_t k = 1; k < lines.size(); ++k) {
            if (BlockOf(lines, k + 1).Height() > frame.height + kFitEpsilon) {
                kept = k;
                break;
            }
        }
    }
    const Block block = BlockOf(lines, kept);

    // Place the block and each line in the rectangle.
    const float rectTop = (1.0f - settings_.pivot.y) * frame.height;
    const float rectBottom = -settings_.pivot.y * frame.height;
    const float rectLeft = -settings_.pivot.x * frame.width;
    // The block's top starts at 0, and dy moves it to the anchor. For a rectangle from 50 to -50
    // and a block from 0 to -48, the middle anchor gives dy = 24 and the block spans 24 to -24.
    float dy = rectTop - block.top;
    if (VerticalAlignment(settings_.textAnchor) == 1) dy = (rectTop + rectBottom - block.top - block.bottom) * 0.5f;
    if (VerticalAlignment(settings_.textAnchor) == 2) dy = rectBottom - block.bottom;
    // Each line is aligned by its own width. Without a width limit the frame's width is 0, so a
    // centred line extends equally to both sides of x = 0.
    auto lineLeft = [&](const Line& l) {
        switch (HorizontalAlignment(settings_.textAnchor)) {
            case 1: return rectLeft + (frame.width - l.width) * 0.5f;
            case 2: return rectLeft + frame.width - l.width;
            default: return rectLeft;
        }
    };

    GlyphAtlas& atlas = FontRegistry::Instance().Atlas();
    characters_.assign(static_cast<std::size_t>(sh.unitCount), UICharInfo{});
    const auto& items = sh.items;
    float endX = 0, endY = 0;  // where the last line kept ends
    float minX = 0, maxX = 0;
    for (std::size_t k = 0; k < kept; ++k) {
        const Line& line = lines[k];
        const float x0 = lineLeft(line);
        const float top = line.top + dy;
        const float baseline = top - line.ascent;
        if (k == 0 || x0 < minX) minX = x0;
        if (k == 0 || x0 + line.width > maxX) maxX = x0 + line.width;
        // An empty last line has no item to take an index from, so it reports the end of the text.
        lines_.push_back({line.begin < static_cast<int>(items.size()) ? items[line.begin].index : sh.unitCount, line.height, top,
                          line.height * (settings_.lineSpacing - 1.0f)});
        float pen = x0;
        for (int i = line.begin; i < line.end; ++i) {
            const Item& it = items[i];
            UICharInfo& ci = characters_[it.index];
            ci.cursorPos = {pen, top};
            if (Advances(it.kind)) {
                float px = sz.Px(it);
                // Kerning is part of the width, so the pen lands exactly on the next character's
                // cursor.
                ci.charWidth = Sizing::Advance(it, px) + KernOnLine(it, line, px);
                if (it.kind == Kind::Glyph) {
                    AtlasGlyph g = atlas.Get(*it.glyph.face, it.glyph.glyph, px, it.glyph.syntheticBold, it.glyph.syntheticItalic);
                    // A glyph without a texture makes no quad but still advances. Vertices and
                    // glyph entry are added together, which keeps quad k at vertices 4k to 4k + 3.
                    if (g.texture) {
                        float gx0 = pen + static_cast<float>(g.left);
                        float gx1 = gx0 + static_cast<float>(g.width);
                        float gy0 = baseline + static_cast<float>(g.top);
                        float gy1 = gy0 - static_cast<float>(g.height);
                        verts_.push_back({{gx0, gy0}, {g.uvMin.x, g.uvMin.y}, it.color});
                        verts_.push_back({{gx1, gy0}, {g.uvMax.x, g.uvMin.y}, it.color});
                        verts_.push_back({{gx1, gy1}, {g.uvMax.x, g.uvMax.y}, it.color});
                        verts_.push_back({{gx0, gy1}, {g.uvMin.x, g.uvMax.y}, it.color});
                        glyphs_.push_back({it.index, g.texture});
                    }
                }
                pen += ci.charWidth;
            }
            // The pen has already moved, so the second unit's cursor stands after the character.
            if (it.units == 2) characters_[it.index + 1].cursorPos = {pen, top};
        }
        endX = pen;
        endY = top;
    }
    // The first dropped line may be the empty one after a final newline; no character is hidden
    // then, and the full count is right.
    characterCountVisible_ = kept < lines.size() && lines[kept].begin < static_cast<int>(items.size())
                                 ? items[lines[kept].begin].index
                                 : sh.unitCount;
    // Gives every unit of the dropped lines a valid cursor, so an index past the visible text
    // still maps to a position.
    for (std::size_t k = kept; k < lines.size(); ++k) {
        for (int i = lines[k].begin; i < lines[k].end; ++i) {
            const Item& it = items[i];
            for (int u = 0; u < it.units; ++u) characters_[it.index + u] = {{endX, endY}, 0.0f};
        }
    }
    rectExtents_ = Rect::MinMax(minX, block.bottom + dy, maxX, block.top + dy);
}

float TextGenerator::GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings) {
    // Passing 0 as the width leaves newlines as the only breaks.
    const Shaped sh = Shape(text, settings);
    const Sizing sz = FixedSizing(settings, FrameOf(settings));
    return WidestLine(MeasureLines(sh, sz, BreakLines(sh, sz, 0.0f), settings.lineSpacing));
}

float TextGenerator::GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings) {
    const Shaped sh = Shape(text, settings);
    const Frame frame = FrameOf(settings);
    const Sizing sz = FixedSizing(settings, frame);
    // Wraps as Populate does without best fit, but measures every line and never truncates.
    auto lines = MeasureLines(sh, sz, BreakLines(sh, sz, frame.wrap ? frame.width : 0.0f), settings.lineSpacing);
    return BlockOf(lines, lines.size()).Height();
}

}  // namespace engine
