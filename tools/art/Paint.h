#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace art {

using engine::Color;
using engine::Vector2;

Color Hex(const std::string& text);  // "#RRGGBB" or "#RRGGBBAA"
Color Mix(Color a, Color b, float t);
Color WithAlpha(Color c, float a);
Color Grey(Color c);  // the luma as grey, alpha kept

// A colour that runs from `top` at y0 to `bottom` at y1 (clamped).
struct Gradient {
    Color top, bottom;
    float y0 = 0, y1 = 1;
    static Gradient Flat(Color c) { return {c, c, 0, 1}; }
    Color At(float y) const;
};

using Shape = std::vector<Vector2>;

// Outlines of convex shapes, in picture pixels.
Shape RoundRect(float x, float y, float w, float h, float radius);
Shape Ellipse(float cx, float cy, float rx, float ry);
inline Shape Circle(float cx, float cy, float r) { return Ellipse(cx, cy, r, r); }
Shape Offset(Shape shape, float dx, float dy);

// A picture painted through the engine's rasteriser at `supersample` times
// its size and boxed down at the end, which gives smooth edges to a
// rasteriser that samples each pixel once. Coordinates are picture pixels,
// y down. Output depends only on the calls made.
class Paint {
public:
    Paint(int width, int height, int supersample);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // A convex shape, its colour by height.
    void Fill(const Shape& shape, const Gradient& gradient, engine::BlendMode blend = engine::BlendMode::Alpha);
    void Fill(const Shape& shape, Color color) { Fill(shape, Gradient::Flat(color)); }
    // A soft light, `color` at the centre fading out at `radius`, added.
    void Glow(float cx, float cy, float radius, Color color);
    // A quad with a colour at each corner: top-left, top-right, bottom-right, bottom-left.
    void Quad(const Vector2 corners[4], const Color colors[4]);
    // A picture over the rectangle; with `coverage` its alpha is coverage
    // and the colour is `tint` alone.
    void Blit(const engine::Texture& picture, float x, float y, float w, float h, Color tint, bool coverage = false);
    // A shape's soft shadow: the shape in `color`, moved and blurred by `blur` pixels.
    void Shadow(const Shape& shape, Vector2 offset, float blur, Color color);

    // Draws what is queued into the picture.
    void Flush();
    // The finished picture at its own size.
    engine::Texture Finish();

private:
    int width_, height_, ss_;
    engine::Texture target_;
    engine::DrawList list_;
};

// A box blur run three times (close to a Gaussian), on every channel with
// alpha premultiplied, in place.
void Blur(engine::Texture& picture, int radius);

}  // namespace art
