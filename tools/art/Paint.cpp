/*
 * Turns shapes, glows, quads and pictures into triangles on a draw list, rasterises the list onto
 * an enlarged target, and averages that target down to the final texture. Drawing calls multiply
 * picture coordinates by `ss_` as they queue, so callers work in final pixels. Flush empties the
 * queue into the target, and Finish flushes before it reads, so queued work is not lost. Shadow
 * paints the shape in a second Paint at scale 1, blurs the result and blits it back.
 */
#include "tools/art/Paint.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>

#include "engine/render/Rasterizer.h"

namespace art {

// Two hex digits become one channel from 0 to 1: "#FF8000" gives 255/255, 128/255 and 0/255.
// Without a fourth pair alpha is 1. A wrong length or a missing # throws.
Color Hex(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') throw std::invalid_argument("bad colour \"" + text + "\"");
    auto byte = [&](std::size_t at) { return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f; };
    return {byte(1), byte(3), byte(5), text.size() == 9 ? byte(7) : 1.0f};
}

Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

Color Grey(Color c) {
    float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return {l, l, l, c.a};
}

Color Gradient::At(float y) const {
    // Equal ends would divide by zero below.
    if (y1 == y0) return top;
    return Mix(top, bottom, (y - y0) / (y1 - y0));
}

// A radius above half the shorter side is cut to it, so 100 by 20 with radius 28 uses 10 and
// becomes a pill. Width and height must not be negative, or clamp's bounds would cross.
Shape RoundRect(float x, float y, float w, float h, float radius) {
    radius = std::clamp(radius, 0.0f, std::min(w, h) / 2);
    Shape s;
    // Radius 28 gives 14 steps, so 15 points a corner and 60 in total. The straight sides run from
    // one corner's last point to the next one's first.
    const int steps = std::clamp(static_cast<int>(radius / 2), 4, 24);
    const float cx[4] = {x + w - radius, x + w - radius, x + radius, x + radius};
    const float cy[4] = {y + radius, y + h - radius, y + h - radius, y + radius};
    for (int corner = 0; corner < 4; ++corner) {
        // Corners clockwise from the top right, in screen terms (y down).
        float start = -std::numbers::pi_v<float> / 2 + corner * std::numbers::pi_v<float> / 2;
        for (int i = 0; i <= steps; ++i) {
            float a = start + (std::numbers::pi_v<float> / 2) * i / steps;
            s.push_back({cx[corner] + radius * std::cos(a), cy[corner] + radius * std::sin(a)});
        }
    }
    return s;
}

Shape Ellipse(float cx, float cy, float rx, float ry) {
    Shape s;
    const int steps = std::clamp(static_cast<int>(std::max(rx, ry) * 0.8f), 16, 96);
    for (int i = 0; i < steps; ++i) {
        float a = 2 * std::numbers::pi_v<float> * i / steps;
        s.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return s;
}

Shape Offset(Shape shape, float dx, float dy) {
    for (auto& p : shape) p = {p.x + dx, p.y + dy};
    return shape;
}

Paint::Paint(int width, int height, int supersample)
    : width_(width), height_(height), ss_(supersample), target_(width * supersample, height * supersample) {}

// Builds a fan of triangles round the mean of the points, which lies inside a convex outline; a
// concave one can spill over its edge. Colour is computed at the vertices and blended between
// them. Fewer than three points draw nothing.
void Paint::Fill(const Shape& shape, const Gradient& gradient, engine::BlendMode blend) {
    if (shape.size() < 3) return;
    engine::DrawCommand cmd;
    cmd.blend = blend;
    Vector2 centre{};
    for (auto& p : shape) centre = {centre.x + p.x, centre.y + p.y};
    centre = {centre.x / shape.size(), centre.y / shape.size()};
    const float s = static_cast<float>(ss_);
    cmd.vertices.push_back({{centre.x * s, centre.y * s}, {}, gradient.At(centre.y)});
    for (auto& p : shape) cmd.vertices.push_back({{p.x * s, p.y * s}, {}, gradient.At(p.y)});
    const auto n = static_cast<std::uint32_t>(shape.size());
    for (std::uint32_t i = 0; i < n; ++i) {
        // Either winding fills: the rasteriser takes both.
        cmd.indices.insert(cmd.indices.end(), {0u, 1 + i, 1 + (i + 1) % n});
    }
    list_.Add(std::move(cmd));
}

void Paint::Glow(float cx, float cy, float radius, Color color) {
    // Rings from the centre out, each a band of the falloff: (1 - d)^2.
    engine::DrawCommand cmd;
    cmd.blend = engine::BlendMode::Additive;
    const float s = static_cast<float>(ss_);
    constexpr int kRings = 10, kSteps = 48;
    // Squared falloff: halfway out a quarter of the alpha is left, and at the rim it is 0, so the
    // light ends without an edge.
    auto alphaAt = [&](float d) { return color.a * (1 - d) * (1 - d); };
    cmd.vertices.push_back({{cx * s, cy * s}, {}, WithAlpha(color, alphaAt(0))});
    for (int ring = 1; ring <= kRings; ++ring) {
        float d = static_cast<float>(ring) / kRings;
        for (int i = 0; i < kSteps; ++i) {
            float a = 2 * std::numbers::pi_v<float> * i / kSteps;
            cmd.vertices.push_back({{(cx + radius * d * std::cos(a)) * s, (cy + radius * d * std::sin(a)) * s}, {}, WithAlpha(color, alphaAt(d))});
        }
    }
    // Maps ring and step to a vertex: ring 1 starts at 1, ring 2 at 49. Step 48 wraps to step 0
    // and closes the band.
    auto at = [](int ring, int i) { return ring == 0 ? 0u : static_cast<std::uint32_t>(1 + (ring - 1) * kSteps + (i % kSteps)); };
    for (int i = 0; i < kSteps; ++i) cmd.indices.insert(cmd.indices.end(), {0u, at(1, i), at(1, i + 1)});
    for (int ring = 1; ring < kRings; ++ring) {
        for (int i = 0; i < kSteps; ++i) {
            cmd.indices.insert(cmd.indices.end(), {at(ring, i), at(ring + 1, i), at(ring + 1, i + 1), at(ring, i), at(ring + 1, i + 1), at(ring, i + 1)});
        }
    }
    list_.Add(std::move(cmd));
}

void Paint::Quad(const Vector2 corners[4], const Color colors[4]) {
    engine::DrawCommand cmd;
    const float s = static_cast<float>(ss_);
    for (int i = 0; i < 4; ++i) cmd.vertices.push_back({{corners[i].x * s, corners[i].y * s}, {}, colors[i]});
    cmd.indices = {0, 1, 2, 0, 2, 3};
    list_.Add(std::move(cmd));
}

void Paint::Blit(const engine::Texture& picture, float x, float y, float w, float h, Color tint, bool coverage) {
    const float s = static_cast<float>(ss_);
    const Vector2 corners[4] = {{x * s, y * s}, {(x + w) * s, y * s}, {(x + w) * s, (y + h) * s}, {x * s, (y + h) * s}};
    // The command holds its own copy of the picture, because it is drawn at the next Flush, when
    // the caller's texture may be gone.
    auto& cmd = list_.AddQuad(corners, {0, 0}, {1, 1}, tint, std::make_shared<engine::Texture>(picture));
    cmd.alphaTexture = coverage;
}

void Paint::Shadow(const Shape& shape, Vector2 offset, float blur, Color color) {
    Flush();
    // Painted on its own at the picture's size: blurring there is cheap,
    // and the blur hides the coarser edge.
    const int pad = static_cast<int>(std::ceil(blur * 2));
    // With blur 8 the pad is 16 and the box radius 4; three passes reach 12 pixels, so the spread
    // fits the margin. The shape moves by `pad` into the layer, and the blit at -pad moves it
    // back.
    Paint layer(width_ + 2 * pad, height_ + 2 * pad, 1);
    layer.Fill(Offset(shape, offset.x + pad, offset.y + pad), WithAlpha(color, 1));
    engine::Texture t = layer.Finish();
    Blur(t, std::max(1, static_cast<int>(std::lround(blur / 2))));
    Blit(t, static_cast<float>(-pad), static_cast<float>(-pad), static_cast<float>(t.Width()), static_cast<float>(t.Height()),
         {1, 1, 1, color.a});
    Flush();
}

void Paint::Flush() {
    if (list_.Commands().empty()) return;
    engine::Rasterizer::Draw(list_, target_);
    list_.Clear();
}

engine::Texture Paint::Finish() {
    Flush();
    engine::Texture out(width_, height_);
    const auto& src = target_.Pixels();
    const int sw = target_.Width();
    const int n = ss_ * ss_;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            // Averaged with alpha premultiplied, so clear pixels add no colour.
            std::uint32_t r = 0, g = 0, b = 0, a = 0;
            for (int dy = 0; dy < ss_; ++dy) {
                for (int dx = 0; dx < ss_; ++dx) {
                    const auto& p = src[static_cast<std::size_t>(y * ss_ + dy) * sw + (x * ss_ + dx)];
                    r += p.r * p.a;
                    g += p.g * p.a;
                    b += p.b * p.a;
                    a += p.a;
                }
            }
            engine::Color32 c{0, 0, 0, 0};
            // Colour divides by the summed alpha, alpha by the sample count. At scale 2, one
            // opaque white sample among three clear ones gives colour 255 and alpha (255 + 2) / 4
            // = 64. Adding half the divisor rounds to nearest.
            if (a > 0) {
                c.r = static_cast<std::uint8_t>((r + a / 2) / a);
                c.g = static_cast<std::uint8_t>((g + a / 2) / a);
                c.b = static_cast<std::uint8_t>((b + a / 2) / a);
                c.a = static_cast<std::uint8_t>((a + n / 2) / n);
            }
            out.SetPixel(x, y, c);
        }
    }
    return out;
}

void Blur(engine::Texture& picture, int radius) {
    const int w = picture.Width(), h = picture.Height();
    if (radius < 1 || w == 0 || h == 0) return;
    // Premultiplied channels as integers: the result is exact and the same everywhere.
    std::vector<std::int32_t> ch(static_cast<std::size_t>(w) * h * 4), tmp(ch.size());
    auto& px = picture.MutablePixels();
    for (std::size_t i = 0; i < px.size(); ++i) {
        ch[i * 4 + 0] = px[i].r * px[i].a;
        ch[i * 4 + 1] = px[i].g * px[i].a;
        ch[i * 4 + 2] = px[i].b * px[i].a;
        // Alpha times 255 shares the colours' range, up to 65025. A red of 200 at alpha 128 is
        // stored as 25600 and 32640, and 25600 * 255 / 32640 gives 200 back.
        ch[i * 4 + 3] = px[i].a * 255;
    }
    const int span = 2 * radius + 1;
    // One box pass along rows or columns. The sum gains the entering pixel and loses the leaving
    // one, so the cost does not grow with the radius. Beyond the ends the edge pixel repeats. With
    // radius 1, 0 0 90 0 0 becomes 0 30 30 30 0. `in` and `out` must be different vectors, as
    // pixels behind the window are still read.
    auto pass = [&](const std::vector<std::int32_t>& in, std::vector<std::int32_t>& out, bool horizontal) {
        const int lines = horizontal ? h : w, length = horizontal ? w : h;
        for (int line = 0; line < lines; ++line) {
            auto at = [&](int i) {
                i = std::clamp(i, 0, length - 1);
                return static_cast<std::size_t>(horizontal ? line * w + i : i * w + line) * 4;
            };
            for (int c = 0; c < 4; ++c) {
                std::int64_t sum = 0;
                for (int i = -radius; i <= radius; ++i) sum += in[at(i) + c];
                for (int i = 0; i < length; ++i) {
                    out[at(i) + c] = static_cast<std::int32_t>(sum / span);
                    sum += in[at(i + radius + 1) + c] - in[at(i - radius) + c];
                }
            }
        }
    };
    // Rows go to `tmp` and columns come back, so a round leaves its result in `ch` for the next.
    for (int k = 0; k < 3; ++k) {
        pass(ch, tmp, true);
        pass(tmp, ch, false);
    }
    for (std::size_t i = 0; i < px.size(); ++i) {
        std::int32_t a = ch[i * 4 + 3];
        engine::Color32 c{0, 0, 0, 0};
        if (a > 0) {
            c.r = static_cast<std::uint8_t>(std::clamp<std::int64_t>(std::int64_t(ch[i * 4 + 0]) * 255 / a, 0, 255));
            c.g = static_cast<std::uint8_t>(std::clamp<std::int64_t>(std::int64_t(ch[i * 4 + 1]) * 255 / a, 0, 255));
            c.b = static_cast<std::uint8_t>(std::clamp<std::int64_t>(std::int64_t(ch[i * 4 + 2]) * 255 / a, 0, 255));
            c.a = static_cast<std::uint8_t>(std::clamp(a / 255, 0, 255));
        }
        px[i] = c;
    }
}

}  // namespace art
