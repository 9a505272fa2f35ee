#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

constexpr int kSubBits = 8;
constexpr std::int64_t kSub = 1 << kSubBits;  // sub-pixel steps per pixel
constexpr std::int64_t kHalf = kSub / 2;      // a pixel's centre

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}
std::int64_t CeilDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) == (b < 0))) ++q;
    return q;
}

std::uint8_t Quantize(float v) {
    v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
}

struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // [x0, x1) x [y0, y1)
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
};

// A pixel is inside [a, b) when its centre is: the first such pixel is
// ceil(a - 0.5).
int FirstCentreAtOrAfter(float edge) {
    double v = std::ceil(static_cast<double>(edge) - 0.5);
    return static_cast<int>(std::clamp(v, -1.0e9, 1.0e9));
}

struct Hole {
    DrawHole::Shape shape;
    float cx, cy, hw, hh;  // centre and half size
    float radius;          // rounded corner, clamped to the half size
    float feather;
    PixelBox box;          // pixels whose centres lie inside the rectangle

    // 0 outside the shape, rising to 1 at `feather` pixels inside it.
    float Coverage(float px, float py) const {
        float dx = std::fabs(px - cx), dy = std::fabs(py - cy);
        float d;  // signed distance, negative inside
        switch (shape) {
            case DrawHole::Shape::Rect: d = std::max(dx - hw, dy - hh); break;
            case DrawHole::Shape::Ellipse: {
                float nx = dx / hw, ny = dy / hh;
                float k0 = std::sqrt(nx * nx + ny * ny);
                if (k0 >= 1.0f) return 0.0f;
                float mx = nx / hw, my = ny / hh;
                float k1 = std::sqrt(mx * mx + my * my);
                // Distance estimate k0 (k0 - 1) / k1: exact for circles,
                // and right at the outline, where the feather needs it.
                d = k1 > 0.0f ? k0 * (k0 - 1.0f) / k1 : -std::min(hw, hh);
                break;
            }
            case DrawHole::Shape::RoundedRect: {
                float qx = dx - (hw - radius), qy = dy - (hh - radius);
                float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
                d = std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
                break;
            }
            default: return 0.0f;
        }
        if (d >= 0.0f) return 0.0f;
        if (feather <= 0.0f) return 1.0f;
        return std::min(-d / feather, 1.0f);
    }
};

struct CommandState {
    Color32* target;
    int width;
    PixelBox clip;
    const Color32* texels = nullptr;  // null: plain white
    int texWidth = 0, texHeight = 0;
    bool alphaTexture;
    bool grey;
    BlendMode blend;
    std::vector<Hole> holes;
};

struct Rgba {
    float r, g, b, a;
};

Rgba SampleBilinear(const CommandState& s, float u, float v) {
    // As Texture::Sample: texel centres at (i + 0.5) / size, clamped.
    float fx = std::clamp(u, 0.0f, 1.0f) * static_cast<float>(s.texWidth) - 0.5f;
    float fy = std::clamp(v, 0.0f, 1.0f) * static_cast<float>(s.texHeight) - 0.5f;
    float flx = std::floor(fx), fly = std::floor(fy);
    int x0 = static_cast<int>(flx), y0 = static_cast<int>(fly);
    float tx = fx - flx, ty = fy - fly;
    int xa = std::max(x0, 0), xb = std::min(x0 + 1, s.texWidth - 1);
    int ya = std::max(y0, 0), yb = std::min(y0 + 1, s.texHeight - 1);
    const Color32* rowA = s.texels + static_cast<std::size_t>(ya) * s.texWidth;
    const Color32* rowB = s.texels + static_cast<std::size_t>(yb) * s.texWidth;
    Color32 p00 = rowA[xa], p10 = rowA[xb], p01 = rowB[xa], p11 = rowB[xb];
    auto mix = [&](std::uint8_t c00, std::uint8_t c10, std::uint8_t c01, std::uint8_t c11) {
        float top = c00 + (c10 - c00) * tx;
        float bottom = c01 + (c11 - c01) * tx;
        return (top + (bottom - top) * ty) * (1.0f / 255.0f);
    };
    return {mix(p00.r, p10.r, p01.r, p11.r), mix(p00.g, p10.g, p01.g, p11.g), mix(p00.b, p10.b, p01.b, p11.b),
            mix(p00.a, p10.a, p01.a, p11.a)};
}

void Blend(const CommandState& s, Color32& dst, Rgba src) {
    if (s.blend == BlendMode::Alpha) {
        if (src.a <= 0.0f) return;
        if (src.a >= 1.0f) {
            dst = {Quantize(src.r), Quantize(src.g), Quantize(src.b), 255};
            return;
        }
        float da = dst.a * (1.0f / 255.0f);
        float keep = da * (1.0f - src.a);
        float outA = src.a + keep;
        float inv = 1.0f / outA;
        auto ch = [&](float sc, std::uint8_t dc) { return Quantize((sc * src.a + dc * (1.0f / 255.0f) * keep) * inv); };
        dst = {ch(src.r, dst.r), ch(src.g, dst.g), ch(src.b, dst.b), Quantize(outA)};
        return;
    }
    // Additive, in premultiplied terms; the straight result is the sum
    // over the new alpha.
    if (src.a <= 0.0f) return;
    float da = dst.a * (1.0f / 255.0f);
    float outA = std::min(da + src.a, 1.0f);
    float inv = 1.0f / outA;
    auto ch = [&](float sc, std::uint8_t dc) { return Quantize((dc * (1.0f / 255.0f) * da + sc * src.a) * inv); };
    dst = {ch(src.r, dst.r), ch(src.g, dst.g), ch(src.b, dst.b), Quantize(outA)};
}

bool Finite(const DrawVertex& v) {
    return std::isfinite(v.position.x) && std::isfinite(v.position.y) && std::isfinite(v.uv.x) && std::isfinite(v.uv.y) &&
           std::isfinite(v.color.r) && std::isfinite(v.color.g) && std::isfinite(v.color.b) && std::isfinite(v.color.a) &&
           std::fabs(v.position.x) <= Rasterizer::MaxCoordinate && std::fabs(v.position.y) <= Rasterizer::MaxCoordinate;
}

struct Edge {
    std::int64_t a, b, c;  // E(p) = a px + b py + c, in sub-pixel units, positive inside
    std::int64_t bias;     // 0 on a top or left edge (its pixels are drawn), else 1
};

Edge MakeEdge(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by) {
    Edge e;
    e.a = -(by - ay);
    e.b = bx - ax;
    e.c = -(e.a * ax + e.b * ay);
    // The gradient (a, b) points inside: a left edge has the inside to its
    // right, a top edge (horizontal) has it below.
    bool topLeft = e.a > 0 || (e.a == 0 && e.b > 0);
    e.bias = topLeft ? 0 : 1;
    return e;
}

void DrawTriangle(const CommandState& s, const DrawVertex* v0, const DrawVertex* v1, const DrawVertex* v2) {
    auto snap = [](float f) { return static_cast<std::int64_t>(std::llround(static_cast<double>(f) * kSub)); };
    std::int64_t x0 = snap(v0->position.x), y0 = snap(v0->position.y);
    std::int64_t x1 = snap(v1->position.x), y1 = snap(v1->position.y);
    std::int64_t x2 = snap(v2->position.x), y2 = snap(v2->position.y);
    std::int64_t area = (x1 - x0) * (y2 - y0) - (y1 - y0) * (x2 - x0);
    if (area == 0) return;
    if (area < 0) {  // either winding draws; make it counter-clockwise in these terms
        std::swap(v1, v2);
        std::swap(x1, x2);
        std::swap(y1, y2);
        area = -area;
    }

    std::int64_t minY = std::min({y0, y1, y2}), maxY = std::max({y0, y1, y2});
    std::int64_t minX = std::min({x0, x1, x2}), maxX = std::max({x0, x1, x2});
    // Rows and columns whose centres lie within the bounds.
    std::int64_t rowBegin = std::max<std::int64_t>(s.clip.y0, CeilDiv(minY - kHalf, kSub));
    std::int64_t rowEnd = std::min<std::int64_t>(s.clip.y1, FloorDiv(maxY - kHalf, kSub) + 1);
    std::int64_t colBegin = std::max<std::int64_t>(s.clip.x0, CeilDiv(minX - kHalf, kSub));
    std::int64_t colEnd = std::min<std::int64_t>(s.clip.x1, FloorDiv(maxX - kHalf, kSub) + 1);
    if (rowBegin >= rowEnd || colBegin >= colEnd) return;

    // Edge i is opposite vertex i; E_i / area is vertex i's weight.
    const Edge edges[3] = {MakeEdge(x1, y1, x2, y2), MakeEdge(x2, y2, x0, y0), MakeEdge(x0, y0, x1, y1)};
    const double invArea = 1.0 / static_cast<double>(area);

    const Color c0 = v0->color;
    const Color dc1 = {v1->color.r - c0.r, v1->color.g - c0.g, v1->color.b - c0.b, v1->color.a - c0.a};
    const Color dc2 = {v2->color.r - c0.r, v2->color.g - c0.g, v2->color.b - c0.b, v2->color.a - c0.a};
    const bool flatColor = v0->color == v1->color && v0->color == v2->color;
    const bool textured = s.texels != nullptr;
    const Vector2 t0 = v0->uv, dt1 = v1->uv - t0, dt2 = v2->uv - t0;

    std::vector<const Hole*> rowHoles;  // the holes that reach the current row
    rowHoles.reserve(s.holes.size());
    for (std::int64_t y = rowBegin; y < rowEnd; ++y) {
        std::int64_t lo = colBegin, hi = colEnd;
        std::int64_t py = y * kSub + kHalf;
        std::int64_t k[3];
        for (int i = 0; i < 3; ++i) {
            const Edge& e = edges[i];
            k[i] = e.a * kHalf + e.b * py + e.c;  // E at the centre of column 0
            std::int64_t step = e.a * kSub;
            if (e.a > 0) {
                lo = std::max(lo, CeilDiv(e.bias - k[i], step));
            } else if (e.a < 0) {
                hi = std::min(hi, FloorDiv(e.bias - k[i], step) + 1);
            } else if (k[i] < e.bias) {
                hi = lo;
            }
        }
        if (lo >= hi) continue;
        const float fy = static_cast<float>(y) + 0.5f;
        rowHoles.clear();
        for (const Hole& h : s.holes) {
            if (y >= h.box.y0 && y < h.box.y1 && h.box.x1 > lo && h.box.x0 < hi) rowHoles.push_back(&h);
        }

        Color32* out = s.target + static_cast<std::size_t>(y) * s.width;
        std::int64_t e1 = edges[1].a * kSub * lo + k[1];
        std::int64_t e2 = edges[2].a * kSub * lo + k[2];
        const std::int64_t step1 = edges[1].a * kSub, step2 = edges[2].a * kSub;
        for (std::int64_t x = lo; x < hi; ++x, e1 += step1, e2 += step2) {
            const float w1 = static_cast<float>(static_cast<double>(e1) * invArea);
            const float w2 = static_cast<float>(static_cast<double>(e2) * invArea);
            Rgba src;
            if (flatColor) {
                src = {c0.r, c0.g, c0.b, c0.a};
            } else {
                src = {c0.r + dc1.r * w1 + dc2.r * w2, c0.g + dc1.g * w1 + dc2.g * w2, c0.b + dc1.b * w1 + dc2.b * w2,
                       c0.a + dc1.a * w1 + dc2.a * w2};
            }
            if (textured) {
                Rgba t = SampleBilinear(s, t0.x + dt1.x * w1 + dt2.x * w2, t0.y + dt1.y * w1 + dt2.y * w2);
                if (s.alphaTexture) {
                    src.a *= t.a;
                } else {
                    src = {src.r * t.r, src.g * t.g, src.b * t.b, src.a * t.a};
                }
            }
            if (s.grey) {
                float l = 0.299f * src.r + 0.587f * src.g + 0.114f * src.b;
                src.r = src.g = src.b = l;
            }
            if (!rowHoles.empty()) {
                const float fx = static_cast<float>(x) + 0.5f;
                for (const Hole* hp : rowHoles) {
                    const Hole& h = *hp;
                    if (x < h.box.x0 || x >= h.box.x1) continue;
                    src.a *= 1.0f - h.Coverage(fx, fy);
                }
            }
            Blend(s, out[x], src);
        }
    }
}

}  // namespace

void Rasterizer::Draw(const DrawList& list, Texture& target) {
    for (const DrawCommand& command : list.Commands()) Draw(command, target);
}

void Rasterizer::Draw(const DrawCommand& command, Texture& target) {
    if (target.Width() == 0 || target.Height() == 0) return;
    CommandState s;
    s.target = target.MutablePixels().data();
    s.width = target.Width();
    s.clip = {0, 0, target.Width(), target.Height()};
    if (command.clip) {
        const Rect& r = command.clipRect;
        s.clip.x0 = std::max(s.clip.x0, FirstCentreAtOrAfter(r.xMin()));
        s.clip.y0 = std::max(s.clip.y0, FirstCentreAtOrAfter(r.yMin()));
        s.clip.x1 = std::min(s.clip.x1, FirstCentreAtOrAfter(r.xMax()));
        s.clip.y1 = std::min(s.clip.y1, FirstCentreAtOrAfter(r.yMax()));
        if (s.clip.Empty()) return;
    }
    if (command.texture && command.texture->Width() > 0 && command.texture->Height() > 0) {
        s.texels = command.texture->Pixels().data();
        s.texWidth = command.texture->Width();
        s.texHeight = command.texture->Height();
    }
    s.alphaTexture = command.alphaTexture;
    s.grey = command.grey;
    s.blend = command.blend;
    for (const DrawHole& h : command.holes) {
        const Rect& r = h.rect;
        if (!(r.width > 0.0f && r.height > 0.0f) || !std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) ||
            !std::isfinite(r.height)) {
            continue;
        }
        Hole hole;
        hole.shape = h.shape;
        hole.hw = r.width * 0.5f;
        hole.hh = r.height * 0.5f;
        hole.cx = r.x + hole.hw;
        hole.cy = r.y + hole.hh;
        hole.radius = std::clamp(std::isfinite(h.cornerRadius) ? h.cornerRadius : 0.0f, 0.0f, std::min(hole.hw, hole.hh));
        hole.feather = std::isfinite(h.feather) ? std::max(h.feather, 0.0f) : 0.0f;
        hole.box = {FirstCentreAtOrAfter(r.xMin()), FirstCentreAtOrAfter(r.yMin()), FirstCentreAtOrAfter(r.xMax()),
                    FirstCentreAtOrAfter(r.yMax())};
        if (!hole.box.Empty()) s.holes.push_back(hole);
    }

    const auto& vertices = command.vertices;
    const auto& indices = command.indices;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() || indices[i + 2] >= vertices.size()) continue;
        const DrawVertex& a = vertices[indices[i]];
        const DrawVertex& b = vertices[indices[i + 1]];
        const DrawVertex& c = vertices[indices[i + 2]];
        if (!Finite(a) || !Finite(b) || !Finite(c)) continue;
        DrawTriangle(s, &a, &b, &c);
    }
}

}  // namespace engine
