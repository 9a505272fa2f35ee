#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "tools/art/Glyphs.h"
#include "tools/art/Paint.h"

namespace art {

// The one style every control shares: one corner radius, one outline
// width, one soft shadow.
struct Style {
    float radius = 28;
    float outline = 6;
    Vector2 shadowOffset{0, 6};
    float shadowBlur = 8;
    float shadowAlpha = 0.35f;
};

// A skin's palette: `face` fills buttons, `dark` outlines and shades them,
// `light` lights them, `panel` and `band` make dialogs, `board` is under
// the letters, `line` the found-word line of the prompter.
struct Palette {
    int id = 0;
    std::string name;
    Color face, dark, light, panel, band, board, line;
};

Palette ReadPalette(const nlohmann::json& j);
Style ReadStyle(const nlohmann::json& j);

// A picture made from one entry of the list, and its nine-slice insets
// (left, bottom, right, top) when it is a frame.
struct Picture {
    engine::Texture texture;
    std::optional<engine::Vector4> slice;
};

// Draws the controls, icons and items of the list: `entry` is one expanded
// entry ("draw" names the kind, "size" the pixels), `skin` its palette.
class Kit {
public:
    Kit(Style style, Glyphs& glyphs) : style_(style), glyphs_(glyphs) {}

    Picture Draw(const nlohmann::json& entry, const Palette& skin);
    // The icon font's character for an icon name of the list.
    void SetIcons(const nlohmann::json& icons) { icons_ = icons; }

    // Shared by the place pictures.
    void Sticker(Paint& p, char32_t codepoint, float cx, float cy, float size, Color fill, Color edge);
    void Label(Paint& p, const std::string& text, float cx, float cy, float size, Color fill, Color edge);
    const Style& GetStyle() const { return style_; }
    char32_t IconCode(const std::string& name) const;

private:
    // A face of the shared style: shadow, outline, lip, lit face, gloss.
    void Face(Paint& p, float x, float y, float w, float h, float radius, Color face, Color dark, Color light,
              bool pressed, bool lip = true);
    void Coverage(Paint& p, const engine::Texture& ink, float cx, float cy, float size, Color fill, Color edge,
                  float edgeWidth);

    Picture IconButton(const nlohmann::json& entry, const Palette& skin, int w, int h);
    Picture Button(const nlohmann::json& entry, const Palette& skin, int w, int h);
    Picture Panel(const nlohmann::json& entry, const Palette& skin, int w, int h);
    Picture Bar(const nlohmann::json& entry, const Palette& skin, int w, int h);
    Picture Counter(const nlohmann::json& entry, const Palette& skin, int w, int h);
    Picture Coin(int w, int h);
    Picture Jar(const Palette& skin, int w, int h);
    Picture Box(const nlohmann::json& entry, int w, int h);
    Picture Step(const nlohmann::json& entry, const Palette& skin, int w, int h);
    Picture Tip(const Palette& skin, int w, int h, bool arrow);
    Picture Board(const nlohmann::json& entry, const Palette& skin, int w, int h);

    Style style_;
    Glyphs& glyphs_;
    nlohmann::json icons_;
};

}  // namespace art
