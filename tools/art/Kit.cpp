/*
 * Paints the pictures of a user interface from JSON entries, in the colours of a palette and the
 * measures of a style. Draw reads an entry's kind and size, then paints it in place or passes it
 * to a method for that kind. Shapes are stacked from back to front, so the order of the fills
 * decides what stays visible. A result is a texture with optional slice insets, ordered left,
 * bottom, right, top, that keep corners, shadows and badges out of the stretched middle. The
 * style, the icon table and the glyph renderer are shared by the drawing methods.
 */
#include "tools/art/Kit.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace art {
namespace {

// Given to the canvases and also multiplied into the glyph sizes, so that ink is rendered as
// finely as the canvas it lands on. The two uses must stay equal.
constexpr int kSupersample = 4;

// The three shades of one material: the face itself, the dark for outlines and icon edges, the
// light for the upper end of gradients.
struct Tone {
    Color face, dark, light;
};

Tone GoldTone() { return {Hex("#FFC83D"), Hex("#8F5400"), Hex("#FFF1A8")}; }

// "white" and "face" follow the skin, while the other names are fixed colours. An unknown name
// throws, so a misspelt tone stops the drawing.
Tone ToneOf(const std::string& name, const Palette& skin) {
    if (name == "gold") return GoldTone();
    if (name == "red") return {Hex("#EE5A5F"), Hex("#7A1418"), Hex("#FFB3B5")};
    if (name == "white") return {skin.panel, skin.dark, Color::White()};
    if (name == "grey") return {Hex("#B9BEC6"), Hex("#4E545E"), Hex("#E6E9ED")};
    if (name == "face") return {skin.face, skin.dark, skin.light};
    throw std::invalid_argument("unknown tone \"" + name + "\"");
}

// The three metals of boxes and travel items.
Tone MetalTone(const std::string& name) {
    if (name == "bronze") return {Hex("#D9894A"), Hex("#6B3612"), Hex("#F5C296")};
    if (name == "silver") return {Hex("#B8C4D4"), Hex("#46505E"), Hex("#EEF3F9")};
    // Any name besides bronze and silver ends here as gold, without the exception that ToneOf
    // throws.
    return GoldTone();
}

// A travel item's level as its metal: bronze, silver, gold.
Tone LevelTone(int level) { return MetalTone(level >= 3 ? "gold" : level == 2 ? "silver" : "bronze"); }

// The face and the dark are also mixed with white after losing their colour, while the light is
// only greyed.
Tone Greyed(Tone t) { return {Mix(Grey(t.face), Color::White(), 0.25f), Mix(Grey(t.dark), Color::White(), 0.2f), Grey(t.light)}; }

// A whole number, also as the text that an "each" value leaves.
int Int(const nlohmann::json& entry, const char* key, int fallback) {
    if (!entry.contains(key)) return fallback;
    const auto& v = entry.at(key);
    // The number 3 and the string "3" both give 3. A string that doesn't start with a number makes
    // std::stoi throw.
    return v.is_string() ? std::stoi(v.get<std::string>()) : v.get<int>();
}

// The fallback covers a missing key only. A key that holds something other than a string throws
// from the json library.
std::string Str(const nlohmann::json& entry, const char* key, const std::string& fallback) {
    return entry.contains(key) ? entry.at(key).get<std::string>() : fallback;
}

}  // namespace

// Every key is required: at() throws on a missing one, so a caller never gets a half-filled
// palette.
Palette ReadPalette(const nlohmann::json& j) {
    Palette p;
    p.id = j.at("id").get<int>();
    p.name = j.at("name").get<std::string>();
    p.face = Hex(j.at("face"));
    p.dark = Hex(j.at("dark"));
    p.light = Hex(j.at("light"));
    p.panel = Hex(j.at("panel"));
    p.band = Hex(j.at("band"));
    p.board = Hex(j.at("board"));
    p.line = Hex(j.at("line"));
    return p;
}

// Lengths are in picture pixels, the unit of an entry's size, and don't grow with the picture. The
// shadow offset is a pair, x then y.
Style ReadStyle(const nlohmann::json& j) {
    Style s;
    s.radius = j.at("radius").get<float>();
    s.outline = j.at("outline").get<float>();
    const auto& shadow = j.at("shadow");
    s.shadowOffset = {shadow.at("offset")[0].get<float>(), shadow.at("offset")[1].get<float>()};
    s.shadowBlur = shadow.at("blur").get<float>();
    s.shadowAlpha = shadow.at("alpha").get<float>();
    return s;
}

// The table holds code points as hexadecimal text: "f005" becomes 0xF005, which is 61445. The
// check comes first so that the error names the icon.
char32_t Kit::IconCode(const std::string& name) const {
    if (!icons_.contains(name)) throw std::invalid_argument("unknown icon \"" + name + "\"");
    return static_cast<char32_t>(std::stoul(icons_.at(name).get<std::string>(), nullptr, 16));
}

// Scales the ink so that its longer side equals size, and centres it on cx, cy. Ink of 80 by 40 at
// size 20 gets a scale of 0.25 and is drawn 20 by 10; centred on 50, 50 it starts at 40, 45. The
// edge lies outside that box, so callers must leave room for it.
void Kit::Coverage(Paint& p, const engine::Texture& ink, float cx, float cy, float size, Color fill, Color edge,
                   float edgeWidth) {
    const float scale = size / static_cast<float>(std::max(ink.Width(), ink.Height()));
    const float w = ink.Width() * scale, h = ink.Height() * scale;
    const float x = cx - w / 2, y = cy - h / 2;
    // With a clear edge colour or no width, only the fill is drawn.
    if (edge.a > 0 && edgeWidth > 0) {
        // A drop under the edge, then the edge as the ink moved round a circle.
        p.Blit(ink, x, y + edgeWidth * 0.9f, w, h, WithAlpha(edge, edge.a * 0.5f), true);
        // Sixteen copies, 22.5 degrees apart, merge into an outline. They must come before the
        // fill, which covers their middle and leaves the rim.
        for (int i = 0; i < 16; ++i) {
            float a = 2 * std::numbers::pi_v<float> * i / 16;
            p.Blit(ink, x + edgeWidth * std::cos(a), y + edgeWidth * std::sin(a), w, h, edge, true);
        }
    }
    p.Blit(ink, x, y, w, h, fill, true);
}

// The font size sets only how fine the ink is: size 20 is rendered at 80 pixels. Coverage then
// fits the ink to size, whatever share of the em the glyph fills.
void Kit::Sticker(Paint& p, char32_t codepoint, float cx, float cy, float size, Color fill, Color edge) {
    Coverage(p, glyphs_.Icon(codepoint, static_cast<int>(size * kSupersample)), cx, cy, size, fill, edge,
             std::max(2.0f, style_.outline * 0.6f));
}

// Size bounds the longer side of the whole text, so a longer word gets smaller letters and not a
// wider label.
void Kit::Label(Paint& p, const std::string& text, float cx, float cy, float size, Color fill, Color edge) {
    Coverage(p, glyphs_.Text(text, static_cast<int>(size * 1.3f * kSupersample)), cx, cy, size, fill, edge,
             std::max(2.0f, style_.outline * 0.6f));
}

// The raised body shared by buttons, badges and ribbons: shadow, dark outline, lip, face, gloss,
// each over the one before. A negative radius asks for an ellipse in place of a rounded box.
// Pressed moves the body down by half the shadow's offset and drops both shadow and lip, so it
// looks pushed in.
void Kit::Face(Paint& p, float x, float y, float w, float h, float radius, Color face, Color dark, Color light,
               bool pressed, bool lip) {
    const float o = style_.outline;
    // The corner radius shrinks by the inset, which keeps inner corners concentric with outer
    // ones: radius 20 with an inset of 6 gives 14. It stops at 0 when the inset is larger.
    auto shape = [radius](float sx, float sy, float sw, float sh, float inset) {
        if (radius < 0) return Ellipse(sx + sw / 2, sy + sh / 2, sw / 2, sh / 2);
        return RoundRect(sx, sy, sw, sh, std::max(0.0f, radius - inset));
    };
    if (pressed) y += style_.shadowOffset.y * 0.5f;
    if (!pressed) p.Shadow(shape(x, y, w, h, 0), style_.shadowOffset, style_.shadowBlur, WithAlpha(Color::Black(), style_.shadowAlpha));
    p.Fill(shape(x, y, w, h, 0), dark);
    // Seven percent of the height but at least 4: a height of 100 gives 7, a height of 40 gives 4
    // and not 2.8. IconButton, Button and Step repeat this formula for their layout, so a change
    // here must be made there too.
    const float lipH = lip && !pressed ? std::max(4.0f, h * 0.07f) : 0;
    const float ix = x + o, iy = y + o, iw = w - 2 * o, ih = h - 2 * o;
    // Fills the whole inside with the lip's colour. The face painted next is shorter by lipH, so a
    // strip of this stays visible at the bottom.
    p.Fill(shape(ix, iy, iw, ih, o), Mix(face, dark, 0.4f));
    const float fh = ih - lipH;
    Color top = Mix(light, face, pressed ? 0.75f : 0.35f), bottom = pressed ? Mix(face, dark, 0.12f) : face;
    p.Fill(shape(ix, iy, iw, fh, o), Gradient{top, bottom, iy, iy + fh * 0.8f});
    // The gloss across the upper half.
    const float g = o * 0.8f;
    p.Fill(shape(ix + g, iy + g * 0.6f, iw - 2 * g, fh * 0.46f, o + g),
           Gradient{WithAlpha(Color::White(), pressed ? 0.18f : 0.42f), WithAlpha(Color::White(), 0.04f), iy, iy + fh * 0.46f});
}

// Both "draw" and "size" are required. The size is that of the whole picture, with any shadow
// margin included, so the painted body is often smaller than it.
Picture Kit::Draw(const nlohmann::json& entry, const Palette& skin) {
    const std::string kind = entry.at("draw");
    const int w = entry.at("size")[0], h = entry.at("size")[1];
    if (kind == "icon-button") return IconButton(entry, skin, w, h);
    if (kind == "button") return Button(entry, skin, w, h);
    if (kind == "panel") return Panel(entry, skin, w, h);
    if (kind == "bar") return Bar(entry, skin, w, h);
    if (kind == "counter") return Counter(entry, skin, w, h);
    if (kind == "coin") return Coin(w, h);
    if (kind == "jar") return Jar(skin, w, h);
    if (kind == "box") return Box(entry, w, h);
    if (kind == "step") return Step(entry, skin, w, h);
    if (kind == "tip") return Tip(skin, w, h, false);
    if (kind == "tip-arrow") return Tip(skin, w, h, true);
    if (kind == "board") return Board(entry, skin, w, h);
    if (kind == "shade") {
        // A dark glass behind light text over any background.
        Paint p(w, h, kSupersample);
        const float r = style_.radius, o = style_.outline * 0.5f;
        p.Fill(RoundRect(0, 0, w, h, r), WithAlpha(Color::White(), 0.22f));
        p.Fill(RoundRect(o, o, w - 2 * o, h - 2 * o, r - o), Gradient{WithAlpha(skin.dark, 0.62f), WithAlpha(Color::Black(), 0.62f), 0, static_cast<float>(h)});
        // The insets reach 2 pixels past the radius, so the curved corners stay outside the part
        // that stretches.
        return {p.Finish(), engine::Vector4{r + 2, r + 2, r + 2, r + 2}};
    }
    if (kind == "glyph") {
        Paint p(w, h, kSupersample);
        Color fill = entry.contains("color") ? Hex(entry.at("color")) : Color::White();
        Color edge = entry.contains("edge") ? Hex(entry.at("edge")) : skin.dark;
        // The margin leaves room for the sticker's edge and the drop under it. With an outline of
        // 5 it is 6, while the edge is 3 wide and its drop lies 2.7 lower; a 64 pixel picture then
        // holds an icon of 52.
        const float m = style_.outline * 1.2f;
        Sticker(p, IconCode(entry.at("icon")), w / 2.0f, h / 2.0f - 1, std::min(w, h) - 2 * m, fill, edge);
        return {p.Finish(), std::nullopt};
    }
    if (kind == "ring") {
        // A white band round the centre, so a radial fill and a tint make
        // the travel ring of it.
        Paint p(w, h, kSupersample);
        const float cx = w / 2.0f, cy = h / 2.0f, outer = std::min(w, h) / 2.0f - 1;
        // "inner" is a fraction of the outer radius. A 128 pixel picture has an outer radius of
        // 63, so 0.8 gives 50.4 and a band 12.6 wide.
        const float inner = outer * entry.value("inner", 0.8f);
        const int n = 144;
        const Color white[4] = {Color::White(), Color::White(), Color::White(), Color::White()};
        // Each quad spans 2.5 degrees, starting at the top and going clockwise. One quad's end
        // angle is computed just as the next one's start, so neighbours share their corners and no
        // gap opens.
        for (int i = 0; i < n; ++i) {
            const float a0 = 6.2831853f * i / n, a1 = 6.2831853f * (i + 1) / n;
            const Vector2 q[4] = {{cx + inner * std::sin(a0), cy - inner * std::cos(a0)},
                                  {cx + outer * std::sin(a0), cy - outer * std::cos(a0)},
                                  {cx + outer * std::sin(a1), cy - outer * std::cos(a1)},
                                  {cx + inner * std::sin(a1), cy - inner * std::cos(a1)}};
            p.Quad(q, white);
        }
        return {p.Finish(), std::nullopt};
    }
    if (kind == "title") {
        // A gold ribbon with its folded tails behind and the word on it.
        Paint p(w, h, kSupersample);
        Tone t = ToneOf(Str(entry, "tone", "gold"), skin);
        const float pad = style_.shadowBlur * 0.8f;
        const float tailW = w * 0.2f, tailY = h * 0.3f, tailH = h * 0.5f;
        // The tails come before the ribbon, which hides their inner ends. With a width of 400 and
        // a blur of 10, the left tail runs from 8 to 88 and the ribbon starts at 40.
        p.Fill(RoundRect(pad, tailY, tailW, tailH, style_.radius * 0.5f), t.dark);
        p.Fill(RoundRect(w - pad - tailW, tailY, tailW, tailH, style_.radius * 0.5f), t.dark);
        const float fx = w * 0.1f, fw = w * 0.8f, fh = h * 0.66f;
        Face(p, fx, pad, fw, fh, style_.radius, t.face, t.dark, t.light, false);
        // The word fills the ribbon's width, or its height for a short one.
        const auto ink = glyphs_.Text(entry.at("text").get<std::string>(), static_cast<int>(fh * 0.6f * kSupersample));
        const float aspect = static_cast<float>(ink.Width()) / static_cast<float>(std::max(1, ink.Height()));
        // Coverage wants the longer side, which for a word is its width, so the height limit is
        // turned into a width through the aspect. With a ribbon of 320 by 100, aspect 3 gives 168
        // wide and 56 high, while aspect 6 would need 336 and is held to 236.8.
        const float size = std::min(fw * 0.74f, fh * 0.56f * aspect);
        Coverage(p, ink, w / 2.0f, pad + fh * 0.46f, size, Color::White(), t.dark, std::max(2.0f, style_.outline * 0.8f));
        return {p.Finish(), std::nullopt};
    }
    if (kind == "travel-item") {
        // A medallion in the level's metal with the item's icon on it; the
        // top level glows.
        Paint p(w, h, kSupersample);
        const int level = Int(entry, "level", 1);
        const Tone t = LevelTone(level);
        const float pad = style_.shadowBlur * 0.8f, d = std::min(w, h) - 2 * pad;
        // The disc sits half a shadow offset above the middle, to balance the shadow below it.
        const float x = (w - d) / 2.0f, y = (h - d) / 2.0f - style_.shadowOffset.y * 0.5f;
        // The glow has to come before the medallion, which covers its centre and leaves the halo.
        if (level >= 3) p.Glow(w / 2.0f, h / 2.0f, std::min(w, h) * 0.5f, WithAlpha(Hex("#FFF3B0"), 0.7f));
        // Radius -1 selects the ellipse. There is no lip, so the face's middle is at y + d / 2,
        // where the icon goes.
        Face(p, x, y, d, d, -1, t.face, t.dark, t.light, false, false);
        // Its own code point: the items' icons serve nothing else.
        const auto code = static_cast<char32_t>(std::stoul(entry.at("code").get<std::string>(), nullptr, 16));
        Sticker(p, code, w / 2.0f, y + d / 2.0f, d * 0.52f, Color::White(), t.dark);
        return {p.Finish(), std::nullopt};
    }
    if (kind == "mega-tile") {
        // A cell of the collection board, tinted by the item's level.
        Paint p(w, h, kSupersample);
        const Tone t = LevelTone(Int(entry, "level", 1));
        const float r = style_.radius, o = style_.outline;
        // This tile casts no shadow, so it needs no pad and fills the picture to its edges.
        p.Fill(RoundRect(0, 0, w, h, r), t.dark);
        p.Fill(RoundRect(o, o, w - 2 * o, h - 2 * o, r - o), Gradient{Mix(t.light, Color::White(), 0.4f), t.light, 0, static_cast<float>(h)});
        return {p.Finish(), std::nullopt};
    }
    if (kind == "frame") {
        // A white photo frame round a picture; its corners are the insets.
        Paint p(w, h, kSupersample);
        const float pad = style_.shadowBlur * 0.8f, r = style_.radius * 0.6f, o = style_.outline * 0.4f;
        // Room for the shadow is taken from the bottom: with a height of 200, a pad of 8 and an
        // offset of 4, the frame is 180 high and leaves 12 pixels below it.
        const float fw = w - 2 * pad, fh = h - 2 * pad - style_.shadowOffset.y;
        p.Shadow(RoundRect(pad, pad, fw, fh, r), style_.shadowOffset, style_.shadowBlur, WithAlpha(Color::Black(), style_.shadowAlpha));
        p.Fill(RoundRect(pad, pad, fw, fh, r), Mix(skin.panel, skin.dark, 0.25f));
        p.Fill(RoundRect(pad + o, pad + o, fw - 2 * o, fh - 2 * o, r - o), Color::White());
        const float side = pad + r + 2;
        // The bottom inset adds the shadow's offset because the frame ends that much further from
        // the picture's edge there.
        return {p.Finish(), engine::Vector4{side, pad + style_.shadowOffset.y + r + 2, side, side}};
    }
    if (kind == "glow") {
        // Soft light behind a won badge: rings fading out from the centre.
        Paint p(w, h, kSupersample);
        const Color c = entry.contains("color") ? Hex(entry.at("color")) : skin.line;
        const float cx = w / 2.0f, cy = h / 2.0f, outer = std::min(w, h) / 2.0f;
        const int rings = 24;
        // Discs shrink from the full radius to a 24th of it, and their alpha grows from 0.06 to
        // about 0.089. The rim is covered by one disc and the centre by all 24, which makes the
        // fade.
        for (int i = 0; i < rings; ++i) {
            const float t = static_cast<float>(i) / rings;
            p.Fill(Circle(cx, cy, outer * (1.0f - t)), WithAlpha(c, 0.06f + 0.03f * t));
        }
        return {p.Finish(), std::nullopt};
    }
    if (kind == "disc" || kind == "capsule") {
        // White, so the board tints it; the capsule's round ends are its insets.
        Paint p(w, h, kSupersample);
        p.Fill(Circle(w / 2.0f, h / 2.0f, w / 2.0f), Color::White());
        Picture out{p.Finish(), std::nullopt};
        if (kind == "capsule") {
            // One pixel less than the radius on each side leaves a middle to stretch: a width of
            // 64 gives insets of 31 and a middle of 2.
            float e = w / 2.0f - 1;
            out.slice = engine::Vector4{e, e, e, e};
        }
        return out;
    }
    throw std::invalid_argument("unknown kind \"" + kind + "\"");
}

// "grey" changes only the colours, while "pressed" changes the shape that Face paints. The pad
// keeps a margin for the blurred shadow.
Picture Kit::IconButton(const nlohmann::json& entry, const Palette& skin, int w, int h) {
    Paint p(w, h, kSupersample);
    Tone t = ToneOf(Str(entry, "tone", "face"), skin);
    if (Str(entry, "state", "normal") == "grey") t = Greyed(t);
    const bool pressed = Str(entry, "state", "normal") == "pressed";
    const float pad = style_.shadowBlur * 0.8f;
    const float fw = w - 2 * pad, fh = h - 2 * pad - style_.shadowOffset.y;
    const bool round = Str(entry, "shape", "round") == "round";
    Face(p, pad, pad, fw, fh, round ? -1 : style_.radius, t.face, t.dark, t.light, pressed);
    if (entry.contains("icon")) {
        const float lip = pressed ? 0 : std::max(4.0f, fh * 0.07f);
        // Centres the icon on the visible face, without the lip, and follows the shift that Face
        // makes when pressed. With a pad of 8, a face height of 100 and an offset of 4, the centre
        // is 54.5, or 60 when pressed.
        const float cy = pad + (fh - lip) / 2 + (pressed ? style_.shadowOffset.y * 0.5f : 0);
        Sticker(p, IconCode(entry.at("icon")), w / 2.0f, cy, fh * 0.5f, Color::White(), t.dark);
    }
    return {p.Finish(), std::nullopt};
}

Picture Kit::Button(const nlohmann::json& entry, const Palette& skin, int w, int h) {
    Paint p(w, h, kSupersample);
    const std::string state = Str(entry, "state", "normal");
    Tone t = ToneOf(Str(entry, "tone", "face"), skin);
    if (state == "grey") t = Greyed(t);
    const float pad = style_.shadowBlur * 0.8f;
    const float fh = h - 2 * pad - style_.shadowOffset.y;
    Face(p, pad, pad, w - 2 * pad, fh, style_.radius, t.face, t.dark, t.light, state == "pressed");
    const float side = pad + style_.radius + 2;
    // Counted even when pressed, although Face paints no lip then. All states so have equal
    // insets, and the stretched layout doesn't jump between them.
    const float lip = std::max(4.0f, fh * 0.07f);
    // With a pad of 8, a radius of 20, an offset of 4 and a lip of 7, the insets are 30 left and
    // right, 39 at the bottom and 34 at the top.
    return {p.Finish(), engine::Vector4{side, pad + style_.shadowOffset.y + lip + style_.radius, side, pad + style_.radius + 6}};
}

Picture Kit::Panel(const nlohmann::json& entry, const Palette& skin, int w, int h) {
    Paint p(w, h, kSupersample);
    const float pad = style_.shadowBlur * 1.2f, o = style_.outline, r = style_.radius;
    const float x = pad, y = pad, fw = w - 2 * pad, fh = h - 2 * pad - style_.shadowOffset.y;
    p.Shadow(RoundRect(x, y, fw, fh, r), style_.shadowOffset, style_.shadowBlur * 1.5f,
             WithAlpha(Color::Black(), style_.shadowAlpha));
    p.Fill(RoundRect(x, y, fw, fh, r), skin.dark);
    // The smaller shape over the dark one leaves an outline o wide. Its radius is less by o too,
    // which keeps the line even round the corners.
    p.Fill(RoundRect(x + o, y + o, fw - 2 * o, fh - 2 * o, r - o), skin.panel);
    const bool title = entry.value("title", false);
    float band = 0;
    if (title) {
        // The band's height counts only with a title; without one it stays 0 and "band" is
        // ignored.
        band = entry.value("band", 96.0f);
        // The band: rounded on top, square where it meets the body.
        p.Fill(RoundRect(x + o, y + o, fw - 2 * o, band, r - o), Gradient{Mix(skin.light, skin.band, 0.7f), skin.band, y, y + band});
        // Squares off the band's lower corners. The strip is r high, more than the r - o of the
        // curves, so it covers them fully.
        p.Fill(RoundRect(x + o, y + o + band - r, fw - 2 * o, r, 0), skin.band);
        p.Fill(RoundRect(x + o, y + o + band, fw - 2 * o, o * 0.7f, 0), WithAlpha(skin.dark, 0.6f));
        p.Fill(RoundRect(x + o + o, y + o + o * 0.6f, fw - 4 * o, band * 0.4f, r - 2 * o),
               Gradient{WithAlpha(Color::White(), 0.35f), WithAlpha(Color::White(), 0.03f), y, y + band * 0.4f});
    }
    const float side = pad + r + 4;
    // With a title the top inset takes in the whole band, so its height is kept when the panel
    // stretches. A pad of 12, an outline of 5 and a band of 96 give 122.
    return {p.Finish(), engine::Vector4{side, pad + style_.shadowOffset.y + r + 4, side, title ? pad + o + band + o + 4 : side}};
}

Picture Kit::Bar(const nlohmann::json& entry, const Palette& skin, int w, int h) {
    if (entry.value("vertical", false)) {
        // The lying bar stood up, so its round ends sit at the top and bottom
        // and slice there: a tall track does not squash them into ovals.
        nlohmann::json lying = entry;
        // Without this the call below would take the vertical branch again and never end.
        lying.erase("vertical");
        // Width and height are swapped: a 12 by 200 bar is painted as 200 by 12 and then
        // transposed, so its left end becomes the top.
        const Picture flat = Bar(lying, skin, h, w);
        engine::Texture stood(w, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) stood.SetPixel(x, y, flat.texture.GetPixel(y, x));
        }
        const float r = w / 2.0f;
        // Only the bottom and top have insets here, each half the width, the mirror of what the
        // lying bar returns.
        return {std::move(stood), engine::Vector4{0, r, 0, r}};
    }
    Paint p(w, h, kSupersample);
    const float r = h / 2.0f, o = style_.outline * 0.5f;
    // Any part other than "track" is painted as the filling, in its own tone and with a gloss.
    if (Str(entry, "part", "track") == "track") {
        p.Fill(RoundRect(0, 0, w, h, r), WithAlpha(skin.dark, 0.85f));
        p.Fill(RoundRect(o, o, w - 2 * o, h - 2 * o, r - o), Gradient{Mix(skin.dark, Color::Black(), 0.35f), skin.dark, 0, h * 0.7f});
    } else {
        Tone t = ToneOf(Str(entry, "tone", "gold"), skin);
        p.Fill(RoundRect(0, 0, w, h, r), t.dark);
        p.Fill(RoundRect(o, o, w - 2 * o, h - 2 * o, r - o), Gradient{t.light, t.face, o, h * 0.75f});
        p.Fill(RoundRect(o * 2, o * 1.5f, w - 4 * o, h * 0.38f, r - 2 * o),
               Gradient{WithAlpha(Color::White(), 0.55f), WithAlpha(Color::White(), 0.05f), 0, h * 0.45f});
    }
    // A radius of half the height makes the ends half circles. They are kept by the left and right
    // insets; with 0 above and below, the bar is meant to stretch in length.
    return {p.Finish(), engine::Vector4{r, 0, r, 0}};
}

Picture Kit::Counter(const nlohmann::json& entry, const Palette& skin, int w, int h) {
    Paint p(w, h, kSupersample);
    const float r = style_.radius, o = style_.outline;
    const float d = static_cast<float>(h);
    // The capsule behind the number, then the item's round badge on its left.
    const float cy0 = h * 0.14f, ch = h * 0.72f;
    // Starts at the badge's middle, so the badge painted later hides the capsule's left end. The
    // radius is held to half the capsule's height.
    p.Fill(RoundRect(d * 0.5f, cy0, w - d * 0.5f, ch, std::min(r, ch / 2)), WithAlpha(skin.dark, 0.92f));
    p.Fill(RoundRect(d * 0.5f + o * 0.5f, cy0 + o * 0.5f, w - d * 0.5f - o, ch - o, std::min(r, ch / 2) - o * 0.5f),
           Gradient{Mix(skin.dark, Color::Black(), 0.3f), Mix(skin.dark, skin.face, 0.25f), cy0, cy0 + ch});
    const std::string icon = entry.at("icon");
    // "coin" is no icon name here: it selects the gold tone, and the badge shows the star. Other
    // names use the skin and are looked up as they stand.
    Tone t = icon == "coin" ? GoldTone() : Tone{skin.face, skin.dark, skin.light};
    Face(p, 2, 2, d - 4, d - 6, -1, t.face, t.dark, t.light, false, false);
    Sticker(p, IconCode(icon == "coin" ? "star" : icon), d / 2, d / 2 - 2, d * 0.48f, Color::White(), t.dark);
    // The left inset spans the whole badge and the right one just the rounded end. With a height
    // of 80 and a radius of 20 they are 84 and 24.
    return {p.Finish(), engine::Vector4{d + 4, 0, std::min(r, ch / 2) + 4, 0}};
}

Picture Kit::Coin(int w, int h) {
    Paint p(w, h, kSupersample);
    const float cx = w / 2.0f, cy = h / 2.0f, R = std::min(w, h) / 2.0f - 2;
    Tone t = GoldTone();
    // A darker disc, lowered by 6 percent of the radius, shows below the coin as its thickness. In
    // a 64 pixel picture the radius is 30 and the shift 1.8, which stays within the 2 pixels left
    // free.
    p.Fill(Circle(cx, cy + R * 0.06f, R), Mix(t.dark, Color::Black(), 0.2f));
    p.Fill(Circle(cx, cy, R), t.dark);
    p.Fill(Circle(cx, cy, R * 0.9f), Gradient{t.light, Hex("#F5A623"), cy - R, cy + R});
    // This gradient runs from dark to light, against the light to dark of the ring around it, so
    // the middle looks sunk.
    p.Fill(Circle(cx, cy, R * 0.7f), Gradient{Hex("#F0A020"), Hex("#FFD257"), cy - R, cy + R});
    Sticker(p, IconCode("star"), cx, cy, R * 0.8f, Hex("#FFE27A"), Hex("#C07800"));
    p.Fill(Ellipse(cx - R * 0.3f, cy - R * 0.45f, R * 0.35f, R * 0.16f), WithAlpha(Color::White(), 0.45f));
    return {p.Finish(), std::nullopt};
}

Picture Kit::Jar(const Palette& skin, int w, int h) {
    Paint p(w, h, kSupersample);
    const float o = style_.outline, cx = w / 2.0f;
    const float bodyX = w * 0.12f, bodyY = h * 0.22f, bodyW = w * 0.76f, bodyH = h * 0.72f;
    p.Shadow(RoundRect(bodyX, bodyY, bodyW, bodyH, style_.radius * 1.6f), style_.shadowOffset, style_.shadowBlur,
             WithAlpha(Color::Black(), style_.shadowAlpha));
    p.Fill(RoundRect(bodyX, bodyY, bodyW, bodyH, style_.radius * 1.6f), skin.dark);
    p.Fill(RoundRect(bodyX + o, bodyY + o, bodyW - 2 * o, bodyH - 2 * o, style_.radius * 1.6f - o),
           Gradient{Hex("#DDF3FF"), Hex("#9FD3F0"), bodyY, bodyY + bodyH});
    // Letter tiles heaped inside.
    const char* letters[] = {"A", "W", "R", "D", "O"};
    const Color tiles[] = {Hex("#FFC83D"), skin.face, Hex("#EE5A5F"), Hex("#4DB6AC"), Hex("#9575CD")};
    for (int i = 0; i < 5; ++i) {
        // The first three tiles stand at 0.27, 0.50 and 0.73 of the body's width. The last two
        // move right by 0.11, to 0.38 and 0.61, and so rest over the gaps of the lower row.
        float tx = bodyX + bodyW * (0.27f + 0.23f * (i % 3)) - (i >= 3 ? -bodyW * 0.11f : 0);
        float ty = bodyY + bodyH * (i < 3 ? 0.72f : 0.5f);
        float s = bodyW * 0.2f;
        p.Fill(RoundRect(tx - s / 2, ty - s / 2, s, s, s * 0.2f), Mix(tiles[i], Color::Black(), 0.25f));
        // Two pixels in from the sides and top but four from the bottom, so the darker tile
        // beneath shows as a thicker lower edge.
        p.Fill(RoundRect(tx - s / 2 + 2, ty - s / 2 + 2, s - 4, s - 6, s * 0.18f), tiles[i]);
        Label(p, letters[i], tx, ty - 2, s * 0.55f, Color::White(), Mix(tiles[i], Color::Black(), 0.45f));
    }
    // The streak comes after the tiles, so it lies over them like a reflection on the glass in
    // front.
    p.Fill(RoundRect(bodyX + bodyW * 0.1f, bodyY + bodyH * 0.08f, bodyW * 0.12f, bodyH * 0.55f, bodyW * 0.06f),
           WithAlpha(Color::White(), 0.55f));
    // Neck and lid.
    const float lidW = w * 0.6f, lidH = h * 0.14f, lidY = h * 0.07f;
    // The lid ends at 0.21 of the height and the body starts at 0.22; the outline bridges the two.
    // At a height of 200 these are 42 and 44, and an outline of 5 reaches 47.
    p.Fill(RoundRect(cx - lidW / 2 - o, lidY - o, lidW + 2 * o, lidH + 2 * o, style_.radius * 0.6f), skin.dark);
    p.Fill(RoundRect(cx - lidW / 2, lidY, lidW, lidH, style_.radius * 0.5f), Gradient{skin.light, skin.face, lidY, lidY + lidH});
    return {p.Finish(), std::nullopt};
}

Picture Kit::Box(const nlohmann::json& entry, int w, int h) {
    Paint p(w, h, kSupersample);
    const std::string tone = Str(entry, "tone", "gold");
    Tone t = MetalTone(tone);
    const Tone ribbon{Hex("#E5484D"), Hex("#7A1418"), Hex("#FF9EA0")};
    const bool open = entry.value("open", false);
    const float o = style_.outline, cx = w / 2.0f;
    const float bx = w * 0.14f, by = h * 0.42f, bw = w * 0.72f, bh = h * 0.5f;
    if (open) {
        // Painted first, so the box and lid stand in front of the light.
        p.Glow(cx, by, w * 0.5f, WithAlpha(Hex("#FFF3B0"), 0.8f));
    }
    p.Shadow(RoundRect(bx, by, bw, bh, style_.radius * 0.6f), style_.shadowOffset, style_.shadowBlur,
             WithAlpha(Color::Black(), style_.shadowAlpha));
    p.Fill(RoundRect(bx, by, bw, bh, style_.radius * 0.6f), t.dark);
    p.Fill(RoundRect(bx + o, by + o, bw - 2 * o, bh - 2 * o, style_.radius * 0.6f - o), Gradient{t.face, Mix(t.face, t.dark, 0.3f), by, by + bh});
    p.Fill(RoundRect(cx - bw * 0.09f, by + o, bw * 0.18f, bh - 2 * o, 0), Gradient{ribbon.light, ribbon.face, by, by + bh});
    // The lid sits on the box, or floats above it once open.
    const float lw = w * 0.82f, lh = h * 0.17f;
    // Closed, the lid's bottom overlaps the box by one outline, so their dark lines merge. With a
    // height of 200 and an outline of 5, it starts at 55 and ends at 89, the box at 84. Open, it
    // spans 24 to 58 and leaves a gap.
    const float ly = open ? h * 0.12f : by - lh + o;
    p.Fill(RoundRect(cx - lw / 2, ly, lw, lh, style_.radius * 0.5f), t.dark);
    p.Fill(RoundRect(cx - lw / 2 + o, ly + o, lw - 2 * o, lh - 2 * o, style_.radius * 0.5f - o), Gradient{t.light, t.face, ly, ly + lh});
    p.Fill(RoundRect(cx - bw * 0.09f, ly + o, bw * 0.18f, lh - 2 * o, 0), ribbon.face);
    // The bow.
    const float bowY = ly - h * 0.02f;
    // Runs twice, with side -1 and 1, for the left and right loops. The knot is painted afterwards
    // and covers the place where they meet.
    for (int side = -1; side <= 1; side += 2) {
        p.Fill(Ellipse(cx + side * w * 0.11f, bowY, w * 0.12f, h * 0.07f), ribbon.dark);
        p.Fill(Ellipse(cx + side * w * 0.11f, bowY, w * 0.12f - o, h * 0.07f - o), Gradient{ribbon.light, ribbon.face, bowY - h * 0.07f, bowY + h * 0.07f});
    }
    p.Fill(Circle(cx, bowY + 2, w * 0.05f), ribbon.dark);
    p.Fill(Circle(cx, bowY + 2, w * 0.05f - o * 0.6f), ribbon.face);
    if (open) {
        for (int i = 0; i < 5; ++i) {
            // The angles run from 27 to 153 degrees in steps of 31.5, and the minus before the
            // cosine sets the stars from left to right. They lie on a flat arc over the box's rim,
            // the third one highest.
            float a = std::numbers::pi_v<float> * (0.15f + 0.175f * i);
            Sticker(p, IconCode("star"), cx - std::cos(a) * w * 0.3f, by - std::sin(a) * h * 0.18f, w * 0.09f, Hex("#FFF3B0"), t.dark);
        }
    }
    return {p.Finish(), std::nullopt};
}

Picture Kit::Step(const nlohmann::json& entry, const Palette& skin, int w, int h) {
    Paint p(w, h, kSupersample);
    const std::string state = Str(entry, "state", "done");
    // A state other than "current" or "locked" counts as done: the skin's colours here, and the
    // check as its icon below.
    Tone t = state == "current" ? GoldTone() : state == "locked" ? ToneOf("grey", skin) : Tone{skin.face, skin.dark, skin.light};
    const float pad = style_.shadowBlur * 0.8f;
    const float fh = h - 2 * pad - style_.shadowOffset.y;
    Face(p, pad, pad, w - 2 * pad, fh, style_.radius, t.face, t.dark, t.light, false);
    // The badge ends one corner radius inside the face's right edge, so it stays clear of the
    // rounded corner.
    const float d = fh * 0.62f, cx = w - pad - style_.radius - d / 2, cy = pad + fh * 0.46f;
    p.Fill(Circle(cx, cy, d / 2), WithAlpha(t.dark, 0.55f));
    const char* icon = state == "current" ? "star" : state == "locked" ? "lock" : "check";
    Sticker(p, IconCode(icon), cx, cy, d * 0.62f, Color::White(), t.dark);
    const float lip = std::max(4.0f, fh * 0.07f);
    // The right inset is wide enough to keep the badge from stretching. With a pad of 8, a radius
    // of 20 and a badge of 62 it is 114, while the badge begins 90 from the right edge.
    return {p.Finish(), engine::Vector4{pad + style_.radius + 2, pad + style_.shadowOffset.y + lip + style_.radius,
                                        pad + style_.radius * 2 + d + 4, pad + style_.radius + 6}};
}

Picture Kit::Tip(const Palette& skin, int w, int h, bool arrow) {
    Paint p(w, h, kSupersample);
    const float o = style_.outline;
    if (arrow) {
        // Points down; its top edge meets the bubble's outline.
        p.Fill(Shape{{0, 0}, {static_cast<float>(w), 0}, {w / 2.0f, static_cast<float>(h)}}, skin.dark);
        const float k = o * 1.6f;
        // The white triangle also starts at height 0, so the dark outline shows on the slanted
        // sides and the tip but not along the top, and the arrow opens into the bubble. With an
        // outline of 5 it is 8 in from each side and 9.6 short of the tip.
        p.Fill(Shape{{k, 0}, {w - k, 0}, {w / 2.0f, h - k * 1.2f}}, Color::White());
        return {p.Finish(), std::nullopt};
    }
    const float pad = style_.shadowBlur * 0.8f, r = style_.radius;
    const float fw = w - 2 * pad, fh = h - 2 * pad - style_.shadowOffset.y;
    p.Shadow(RoundRect(pad, pad, fw, fh, r), style_.shadowOffset, style_.shadowBlur, WithAlpha(Color::Black(), style_.shadowAlpha));
    p.Fill(RoundRect(pad, pad, fw, fh, r), skin.dark);
    p.Fill(RoundRect(pad + o, pad + o, fw - 2 * o, fh - 2 * o, r - o), Color::White());
    const float side = pad + r + 4;
    // The bubble ends higher than the picture by the pad and the shadow's offset, so only the
    // bottom inset adds that offset.
    return {p.Finish(), engine::Vector4{side, pad + style_.shadowOffset.y + r + 4, side, side}};
}

Picture Kit::Board(const nlohmann::json& entry, const Palette& skin, int w, int h) {
    Paint p(w, h, kSupersample);
    const float o = style_.outline, r = style_.radius;
    const bool content = Str(entry, "part", "frame") == "content";
    const Color base = entry.value("twister", false) ? Mix(skin.board, skin.light, 0.35f) : skin.board;
    if (content) {
        // The content part has no pad or shadow and fills its picture. Its radius of r - o equals
        // that of the frame's inner shape, so the two corners fit together.
        p.Fill(RoundRect(0, 0, w, h, r - o), Mix(base, Color::White(), 0.45f));
        p.Fill(RoundRect(0, 0, w, o, 0), WithAlpha(skin.dark, 0.12f));
        return {p.Finish(), engine::Vector4{r, r, r, r}};
    }
    // Wider than the 0.8 used for buttons, as the shadow's blur is 1.5 times as large here, like
    // that of Panel.
    const float pad = style_.shadowBlur * 1.2f;
    const float fw = w - 2 * pad, fh = h - 2 * pad - style_.shadowOffset.y;
    p.Shadow(RoundRect(pad, pad, fw, fh, r), style_.shadowOffset, style_.shadowBlur * 1.5f, WithAlpha(Color::Black(), style_.shadowAlpha));
    p.Fill(RoundRect(pad, pad, fw, fh, r), skin.dark);
    p.Fill(RoundRect(pad + o, pad + o, fw - 2 * o, fh - 2 * o, r - o), base);
    const float side = pad + r + 4;
    return {p.Finish(), engine::Vector4{side, pad + style_.shadowOffset.y + r + 4, side, side}};
}

}  // namespace art
