#include "engine/render/Rasterizer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <condition_variable>
#include <climits>
#include <cstring>
#include <functional>
#include <mutex>
#include <new>
#include <span>
#include <thread>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/Cpu.h"
#include "engine/render/SpanKernels.h"

namespace engine {
namespace {

bool CoversArea(const DrawCommand& command, const PixelRect& area, Color32* pixels, int width, int height);

std::atomic<int>& SimdLevel() {
    static std::atomic<int> level{static_cast<int>(Rasterizer::BestSimd())};
    return level;
}
// Read once a span or so: the level stays for the whole process but in checks.
bool UseSse2() { return SimdLevel().load(std::memory_order_relaxed) >= static_cast<int>(Rasterizer::Simd::Sse2); }
bool UseAvx2() { return SimdLevel().load(std::memory_order_relaxed) >= static_cast<int>(Rasterizer::Simd::Avx2); }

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

// Clamps to [0, 1]; the same comparisons as the vector code's max and min.
float Clamp01(float v) {
    v = v > 0.0f ? v : 0.0f;
    return v < 1.0f ? v : 1.0f;
}

std::uint8_t Quantize(float v) { return static_cast<std::uint8_t>(Clamp01(v) * 255.0f + 0.5f); }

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
    PixelBox inner;        // pixels it clears wholly (coverage 1): the command leaves them as they are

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
    Color32* target = nullptr;
    int width = 0;
    PixelBox clip;                    // the command's clip, the target and the band drawn
    const Color32* texels = nullptr;  // null: plain white
    std::uint64_t generation = 0;     // of the texels
    int texWidth = 0, texHeight = 0;
    float texScaleX = 0, texScaleY = 0;  // size in 1/256 texels
    bool alphaTexture = false;
    bool grey = false;
    BlendMode blend = BlendMode::Alpha;
    std::span<const Hole> holes;
    std::uint64_t serial = 0;  // this command in this draw, for what is kept between rows
    const Color32* expanded = nullptr;  // the command's own pixels, kept from an earlier draw
};
constexpr float kInv255 = 1.0f / 255.0f;

std::uint32_t Packed(Color32 c) {
    std::uint32_t v;
    std::memcpy(&v, &c, 4);
    return v;
}

std::uint32_t FloatBits(float f) {
    std::uint32_t v;
    std::memcpy(&v, &f, 4);
    return v;
}

Color32 Unpacked(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
            static_cast<std::uint8_t>(v >> 24)};
}

// Lerps the two bytes of each 16-bit lane of a and b by f / 256, rounded.
std::uint32_t LerpLanes(std::uint32_t a, std::uint32_t b, std::uint32_t f) {
    return ((a * (256 - f) + b * f + 0x00800080u) >> 8) & 0x00FF00FFu;
}

// Bilinear, clamped at the edges, with texel centres at (i + 0.5) / size
// as Texture::Sample. Coordinates and weights are in 1/256 texel, which
// keeps a one-to-one mapping exact.
int TexelCoordinate(float uv, float scale) {
    float f = Clamp01(uv) * scale - 128.0f;     // >= -128
    return static_cast<int>(f + 256.5f) - 256;  // rounded: truncation floors a positive sum
}

// The texel coordinates of n pixels from column x0 on: uv = uv0 + duv * x.
void TexelCoordinates(float u0, float du, float scale, float x0, int n, int* out) {
    int i = 0;
    if (UseAvx2()) i = spans::TexelCoordinates(u0, du, scale, x0, n, out);
#if defined(__SSE2__)
    if (UseSse2()) {
        const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f), vscale = _mm_set1_ps(scale);
        const __m128 centre = _mm_set1_ps(128.0f), bias = _mm_set1_ps(256.5f), vu0 = _mm_set1_ps(u0), vdu = _mm_set1_ps(du);
        const __m128i offset = _mm_set1_epi32(256);
        for (; i + 4 <= n; i += 4) {
            __m128 fx = _mm_add_ps(_mm_set1_ps(x0), _mm_cvtepi32_ps(_mm_setr_epi32(i, i + 1, i + 2, i + 3)));
            __m128 uv = _mm_add_ps(vu0, _mm_mul_ps(vdu, fx));
            uv = _mm_min_ps(_mm_max_ps(uv, zero), one);
            __m128 f = _mm_sub_ps(_mm_mul_ps(uv, vscale), centre);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_sub_epi32(_mm_cvttps_epi32(_mm_add_ps(f, bias)), offset));
        }
    }
#endif
    for (; i < n; ++i) out[i] = TexelCoordinate(u0 + du * (x0 + static_cast<float>(i)), scale);
}

[[gnu::always_inline]] inline Color32 FetchBilinear(const CommandState& s, int px, int py) {
    int x0 = px >> 8, y0 = py >> 8;
    auto tx = static_cast<std::uint32_t>(px & 255), ty = static_cast<std::uint32_t>(py & 255);
    int xa = std::max(x0, 0), xb = std::min(x0 + 1, s.texWidth - 1);
    int ya = std::max(y0, 0), yb = std::min(y0 + 1, s.texHeight - 1);
    const Color32* rowA = s.texels + static_cast<std::size_t>(ya) * s.texWidth;
    if (tx == 0 && ty == 0) return rowA[xa];  // on a texel centre
    const Color32* rowB = s.texels + static_cast<std::size_t>(yb) * s.texWidth;
    std::uint32_t p00 = Packed(rowA[xa]), p10 = Packed(rowA[xb]), p01 = Packed(rowB[xa]), p11 = Packed(rowB[xb]);
    constexpr std::uint32_t kLanes = 0x00FF00FFu;
    std::uint32_t rb = LerpLanes(LerpLanes(p00 & kLanes, p10 & kLanes, tx), LerpLanes(p01 & kLanes, p11 & kLanes, tx), ty);
    std::uint32_t ga = LerpLanes(LerpLanes((p00 >> 8) & kLanes, (p10 >> 8) & kLanes, tx),
                                 LerpLanes((p01 >> 8) & kLanes, (p11 >> 8) & kLanes, tx), ty);
    return {static_cast<std::uint8_t>(rb), static_cast<std::uint8_t>(ga), static_cast<std::uint8_t>(rb >> 16),
            static_cast<std::uint8_t>(ga >> 16)};
}

// FetchBilinear for n pixels into `out`, four at a time where SSE2 is
// there: the same sums in 16-bit lanes, (a (256 - f) + b f + 128) >> 8 per
// channel, which never exceed 16 bits, so the results are the same.
void FetchBilinearN(const CommandState& s, const int* tu, const int* tv, int n, Color32* out) {
    int i = 0;
    if (UseAvx2()) i = spans::FetchBilinear(s.texels, s.texWidth, s.texHeight, tu, tv, n, out);
#if defined(__SSE2__)
    if (UseSse2()) {
        const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(256), round = _mm_set1_epi16(128);
        for (; i + 4 <= n; i += 4) {
            alignas(16) std::uint32_t q00[4], q10[4], q01[4], q11[4];
            int tx[4], ty[4];
            for (int k = 0; k < 4; ++k) {
                const int px = tu[i + k], py = tv[i + k];
                const int x0 = px >> 8, y0 = py >> 8;
                tx[k] = px & 255;
                ty[k] = py & 255;
                const int xa = std::max(x0, 0), xb = std::min(x0 + 1, s.texWidth - 1);
                const int ya = std::max(y0, 0), yb = std::min(y0 + 1, s.texHeight - 1);
                const Color32* rowA = s.texels + static_cast<std::size_t>(ya) * s.texWidth;
                const Color32* rowB = s.texels + static_cast<std::size_t>(yb) * s.texWidth;
                q00[k] = Packed(rowA[xa]);
                q10[k] = Packed(rowA[xb]);
                q01[k] = Packed(rowB[xa]);
                q11[k] = Packed(rowB[xb]);
            }
            auto weights = [](const int* w, int a, int b) {
                return _mm_set_epi16(static_cast<short>(w[b]), static_cast<short>(w[b]), static_cast<short>(w[b]), static_cast<short>(w[b]),
                                     static_cast<short>(w[a]), static_cast<short>(w[a]), static_cast<short>(w[a]), static_cast<short>(w[a]));
            };
            auto lerp = [&](__m128i a, __m128i b, __m128i f) {
                __m128i sum = _mm_add_epi16(_mm_mullo_epi16(a, _mm_sub_epi16(full, f)), _mm_mullo_epi16(b, f));
                return _mm_srli_epi16(_mm_add_epi16(sum, round), 8);
            };
            const __m128i p00 = _mm_load_si128(reinterpret_cast<const __m128i*>(q00)), p10 = _mm_load_si128(reinterpret_cast<const __m128i*>(q10));
            const __m128i p01 = _mm_load_si128(reinterpret_cast<const __m128i*>(q01)), p11 = _mm_load_si128(reinterpret_cast<const __m128i*>(q11));
            __m128i halves[2];
            for (int h = 0; h < 2; ++h) {
                auto widen = [&](__m128i p) { return h == 0 ? _mm_unpacklo_epi8(p, zero) : _mm_unpackhi_epi8(p, zero); };
                const __m128i fx = weights(tx, 2 * h, 2 * h + 1), fy = weights(ty, 2 * h, 2 * h + 1);
                halves[h] = lerp(lerp(widen(p00), widen(p10), fx), lerp(widen(p01), widen(p11), fx), fy);
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(halves[0], halves[1]));
        }
    }
#endif
    for (; i < n; ++i) out[i] = FetchBilinear(s, tu[i], tv[i]);
}

std::uint32_t Lane(float v) { return Quantize(v); }

// "Over" and additive onto an opaque pixel (the screen), which stays opaque.
std::uint32_t BlendOverOpaque(std::uint32_t d, float r, float g, float b, float a) {
    a = Clamp01(a);
    float keep = (1.0f - a) * kInv255;
    return Lane(r * a + static_cast<float>(static_cast<int>(d & 255u)) * keep) |
           Lane(g * a + static_cast<float>(static_cast<int>((d >> 8) & 255u)) * keep) << 8 |
           Lane(b * a + static_cast<float>(static_cast<int>((d >> 16) & 255u)) * keep) << 16 | 0xFF000000u;
}

std::uint32_t AddOntoOpaque(std::uint32_t d, float r, float g, float b, float a) {
    a = Clamp01(a);
    return Lane(static_cast<float>(static_cast<int>(d & 255u)) * kInv255 + r * a) |
           Lane(static_cast<float>(static_cast<int>((d >> 8) & 255u)) * kInv255 + g * a) << 8 |
           Lane(static_cast<float>(static_cast<int>((d >> 16) & 255u)) * kInv255 + b * a) << 16 | 0xFF000000u;
}

// One pixel, any destination. Onto a translucent one (a render target),
// "over" is straight alpha: out = (src a + dst a' (1 - a)) / (a + a' (1 - a)).
void Blend(BlendMode mode, Color32& dst, float r, float g, float b, float a) {
    if (a <= 0.0f) return;
    if (dst.a == 255) {
        std::uint32_t d = Packed(dst);
        dst = Unpacked(mode == BlendMode::Alpha ? BlendOverOpaque(d, r, g, b, a) : AddOntoOpaque(d, r, g, b, a));
        return;
    }
    a = Clamp01(a);
    const float da = dst.a * kInv255;
    float keep, outA;
    if (mode == BlendMode::Alpha) {
        keep = da * (1.0f - a);
        outA = a + keep;
    } else {  // premultiplied sum, over the saturated alpha
        keep = da;
        outA = std::min(da + a, 1.0f);
    }
    const float inv = 1.0f / outA;
    keep *= kInv255;
    dst = {Quantize((r * a + dst.r * keep) * inv), Quantize((g * a + dst.g * keep) * inv), Quantize((b * a + dst.b * keep) * inv),
           Quantize(outA)};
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

// An attribute as a linear function of the pixel: on row y it is
// Row(y) + dx * x. Every pixel's value comes from its own coordinates, so it
// does not depend on where a span or a band starts.
struct Plane {
    double at0 = 0;  // value at the centre of pixel (0, 0)
    double ddx = 0, ddy = 0;
    float dx = 0;
    float Row(std::int64_t y) const { return static_cast<float>(at0 + ddy * static_cast<double>(y)); }
};

struct Triangle {
    Plane r, g, b, a, u, v;
    bool flat = true;  // one colour
    float fr = 1, fg = 1, fb = 1, fa = 1;
};

// A span is shaded in chunks, one stage at a time over arrays, so the
// compiler can turn the arithmetic stages into vector code.
constexpr int kChunk = 64;

// Room for n pixels left unset: an array of Color32 would set every one
// first, on every span.
template <int N>
struct PixelScratch {
    alignas(16) unsigned char bytes[N * sizeof(Color32)];
    Color32* data() { return reinterpret_cast<Color32*>(bytes); }
};

struct Chunk {
    float r[kChunk], g[kChunk], b[kChunk], a[kChunk];
};

// Blends a chunk onto `out`. Over an opaque destination (the screen) alpha
// stays 1 and no division is needed, and four pixels go at once; other
// destinations go pixel by pixel. Both ways compute the same.
void BlendChunk(BlendMode mode, const Chunk& c, int n, Color32* out) {
    std::uint8_t opaque = 255;
    for (int i = 0; i < n; ++i) opaque &= out[i].a;
    if (opaque != 255) {
        for (int i = 0; i < n; ++i) Blend(mode, out[i], c.r[i], c.g[i], c.b[i], c.a[i]);
        return;
    }
    const bool additive = mode == BlendMode::Additive;
    int i = 0;
    if (UseAvx2()) i = spans::BlendOntoOpaque(additive, c.r, c.g, c.b, c.a, n, out);
#if defined(__SSE2__)
    if (UseSse2()) {
        const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f), inv255 = _mm_set1_ps(kInv255);
        const __m128 k255 = _mm_set1_ps(255.0f), half = _mm_set1_ps(0.5f);
        const __m128i lane = _mm_set1_epi32(255), alphaBits = _mm_set1_epi32(static_cast<int>(0xFF000000u));
        auto quantize = [&](__m128 v) { return _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(_mm_min_ps(_mm_max_ps(v, zero), one), k255), half)); };
        for (; i + 4 <= n; i += 4) {
            __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
            __m128 dr = _mm_cvtepi32_ps(_mm_and_si128(d, lane));
            __m128 dg = _mm_cvtepi32_ps(_mm_and_si128(_mm_srli_epi32(d, 8), lane));
            __m128 db = _mm_cvtepi32_ps(_mm_and_si128(_mm_srli_epi32(d, 16), lane));
            __m128 a = _mm_min_ps(_mm_max_ps(_mm_loadu_ps(c.a + i), zero), one);
            __m128 r = _mm_loadu_ps(c.r + i), g = _mm_loadu_ps(c.g + i), b = _mm_loadu_ps(c.b + i);
            __m128i qr, qg, qb;
            if (additive) {
                qr = quantize(_mm_add_ps(_mm_mul_ps(dr, inv255), _mm_mul_ps(r, a)));
                qg = quantize(_mm_add_ps(_mm_mul_ps(dg, inv255), _mm_mul_ps(g, a)));
                qb = quantize(_mm_add_ps(_mm_mul_ps(db, inv255), _mm_mul_ps(b, a)));
            } else {
                __m128 keep = _mm_mul_ps(_mm_sub_ps(one, a), inv255);
                qr = quantize(_mm_add_ps(_mm_mul_ps(r, a), _mm_mul_ps(dr, keep)));
                qg = quantize(_mm_add_ps(_mm_mul_ps(g, a), _mm_mul_ps(dg, keep)));
                qb = quantize(_mm_add_ps(_mm_mul_ps(b, a), _mm_mul_ps(db, keep)));
            }
            __m128i o = _mm_or_si128(_mm_or_si128(qr, _mm_slli_epi32(qg, 8)), _mm_or_si128(_mm_slli_epi32(qb, 16), alphaBits));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), o);
        }
    }
#endif
    for (; i < n; ++i) {
        std::uint32_t d = Packed(out[i]);
        out[i] = Unpacked(additive ? AddOntoOpaque(d, c.r[i], c.g[i], c.b[i], c.a[i]) : BlendOverOpaque(d, c.r[i], c.g[i], c.b[i], c.a[i]));
    }
}

template <bool Textured, bool Flat>
void ShadeSpan(const CommandState& s, const Triangle& t, std::int64_t y, int lo, int hi, const std::vector<const Hole*>& holes,
               Color32* out) {
    float r0 = t.fr, g0 = t.fg, b0 = t.fb, a0 = t.fa;
    if (!Flat) {
        r0 = t.r.Row(y);
        g0 = t.g.Row(y);
        b0 = t.b.Row(y);
        a0 = t.a.Row(y);
    }
    float u0 = 0, v0 = 0;
    if (Textured) {
        u0 = t.u.Row(y);
        v0 = t.v.Row(y);
    }
    const float fy = static_cast<float>(y) + 0.5f;
    Chunk c;
    int tu[kChunk], tv[kChunk];
    PixelScratch<Textured ? kChunk : 1> scratch;
    Color32* texels = scratch.data();
    for (int start = lo; start < hi; start += kChunk) {
        const int n = std::min(kChunk, hi - start);
        const float x0 = static_cast<float>(start);
        if (Flat) {
            std::fill_n(c.r, n, r0);
            std::fill_n(c.g, n, g0);
            std::fill_n(c.b, n, b0);
            std::fill_n(c.a, n, a0);
        } else {
            for (int i = 0; i < n; ++i) {
                const float fx = x0 + static_cast<float>(i);
                c.r[i] = r0 + t.r.dx * fx;
                c.g[i] = g0 + t.g.dx * fx;
                c.b[i] = b0 + t.b.dx * fx;
                c.a[i] = a0 + t.a.dx * fx;
            }
        }
        if (Textured) {
            TexelCoordinates(u0, t.u.dx, s.texScaleX, x0, n, tu);
            TexelCoordinates(v0, t.v.dx, s.texScaleY, x0, n, tv);
            FetchBilinearN(s, tu, tv, n, texels);
            if (s.alphaTexture) {
                for (int i = 0; i < n; ++i) c.a[i] *= texels[i].a * kInv255;
            } else {
                for (int i = 0; i < n; ++i) {
                    const Color32 texel = texels[i];
                    c.r[i] *= texel.r * kInv255;
                    c.g[i] *= texel.g * kInv255;
                    c.b[i] *= texel.b * kInv255;
                    c.a[i] *= texel.a * kInv255;
                }
            }
        }
        if (s.grey) {
            for (int i = 0; i < n; ++i) {
                float l = 0.299f * c.r[i] + 0.587f * c.g[i] + 0.114f * c.b[i];
                c.r[i] = c.g[i] = c.b[i] = l;
            }
        }
        for (const Hole* h : holes) {
            int from = std::max(start, h->box.x0), to = std::min(start + n, h->box.x1);
            for (int x = from; x < to; ++x) c.a[x - start] *= 1.0f - h->Coverage(static_cast<float>(x) + 0.5f, fy);
        }
        BlendChunk(s.blend, c, n, out + start);
    }
}

// A flat triangle without holes: every pixel's colour is a pure function of
// its texel and the pixel under it, computed exactly as ShadeSpan and
// BlendChunk compute it (one pixel of a chunk blends the same alone, see
// BlendChunk), so a pixel whose texel and destination equal the last
// one's takes the last result. Flat fills, glyphs and magnified pictures
// repeat both almost everywhere.
template <bool Textured>
void FlatSpan(const CommandState& s, const Triangle& t, std::int64_t y, int lo, int hi, Color32* out) {
    float u0 = 0, v0 = 0;
    if (Textured) {
        u0 = t.u.Row(y);
        v0 = t.v.Row(y);
    }
    int tu[kChunk], tv[kChunk];
    std::uint32_t lastTexel = 0, lastDst = 0, lastOut = 0;
    bool have = false;
    // The last 2 x 2 texel block fetched, when its four texels are one.
    int cellX = INT32_MIN, cellY = INT32_MIN;
    std::uint32_t cellTexel = 0;
    // Where little repeats (a gradient picture), chunks go the vector way
    // for a while; it computes the same.
    static const std::vector<const Hole*> kNoHoles;
    int shade = 0;
    // Full alpha (an opaque texel's 255 / 255 is exactly 1), "over".
    static const bool kOpaqueIsOne = 255 * kInv255 == 1.0f;
    const bool covers = Textured && kOpaqueIsOne && !s.alphaTexture && s.blend == BlendMode::Alpha && t.fa == 1.0f;
    for (int start = lo; start < hi; start += kChunk) {
        const int n = std::min(kChunk, hi - start);
        if (shade > 0) {
            --shade;
            ShadeSpan<Textured, true>(s, t, y, start, start + n, kNoHoles, out);
            continue;
        }
        int misses = 0;
        Color32* o = out + start;
        int first = 0;  // pixels before this one are done
        if (Textured) {
            // The texel coordinates are monotonic along the span: when the
            // chunk begins and ends in one block of four equal texels, every
            // pixel of it samples that texel, and only the destination
            // varies.
            const float x0 = static_cast<float>(start), xn = x0 + static_cast<float>(n - 1);
            const int cx = TexelCoordinate(u0 + t.u.dx * x0, s.texScaleX) >> 8;
            const int cy = TexelCoordinate(v0 + t.v.dx * x0, s.texScaleY) >> 8;
            if (have && cx == cellX && cy == cellY && cellTexel == lastTexel &&
                (TexelCoordinate(u0 + t.u.dx * xn, s.texScaleX) >> 8) == cx && (TexelCoordinate(v0 + t.v.dx * xn, s.texScaleY) >> 8) == cy) {
                // An opaque texel "over" at full alpha hides what is under it:
                // its result is the same whatever the destination.
                if (covers && (cellTexel >> 24) == 255u) {
                    // And when the span's last pixel is in that block too,
                    // so is the rest of the span.
                    const float xe = static_cast<float>(hi - 1);
                    if ((TexelCoordinate(u0 + t.u.dx * xe, s.texScaleX) >> 8) == cx && (TexelCoordinate(v0 + t.v.dx * xe, s.texScaleY) >> 8) == cy) {
                        Texture::FillPixels(o, static_cast<std::size_t>(hi - start), Unpacked(lastOut));
                        return;
                    }
                    Texture::FillPixels(o, static_cast<std::size_t>(n), Unpacked(lastOut));
                    continue;
                }
                int i = 0;
#if defined(__SSE2__)
                if (UseSse2()) {
                    const __m128i last = _mm_set1_epi32(static_cast<int>(lastDst)), result = _mm_set1_epi32(static_cast<int>(lastOut));
                    for (; i + 4 <= n; i += 4) {
                        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(o + i));
                        if (_mm_movemask_epi8(_mm_cmpeq_epi32(d, last)) != 0xFFFF) break;
                        _mm_storeu_si128(reinterpret_cast<__m128i*>(o + i), result);
                    }
                }
#endif
                for (; i < n && Packed(o[i]) == lastDst; ++i) o[i] = Unpacked(lastOut);
                if (i == n) continue;
                first = i;
            }
            TexelCoordinates(u0, t.u.dx, s.texScaleX, static_cast<float>(start), n, tu);
            if (t.v.dx == 0.0f) {
                std::fill_n(tv, n, TexelCoordinate(v0, s.texScaleY));
            } else {
                TexelCoordinates(v0, t.v.dx, s.texScaleY, static_cast<float>(start), n, tv);
            }
        }
        for (int i = first; i < n; ++i) {
#if defined(__SSE2__)
            if (UseSse2()) {
                // Four at once where the texel and the destination both repeat.
                while (have && i + 4 <= n && (!Textured || cellTexel == lastTexel)) {
                    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(o + i));
                    int same = _mm_movemask_epi8(_mm_cmpeq_epi32(d, _mm_set1_epi32(static_cast<int>(lastDst))));
                    if (Textured) {
                        const __m128i cx = _mm_srai_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(tu + i)), 8);
                        const __m128i cy = _mm_srai_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(tv + i)), 8);
                        same &= _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi32(cx, _mm_set1_epi32(cellX)),
                                                                _mm_cmpeq_epi32(cy, _mm_set1_epi32(cellY))));
                    }
                    if (same != 0xFFFF) break;
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(o + i), _mm_set1_epi32(static_cast<int>(lastOut)));
                    i += 4;
                }
                if (i >= n) break;
            }
#endif
            std::uint32_t texel = 0xFFFFFFFFu;
            if (Textured) {
                const int cx = tu[i] >> 8, cy = tv[i] >> 8;
                if (cx == cellX && cy == cellY) {
                    texel = cellTexel;
                } else {
                    // Bilinear over four equal texels is that texel.
                    int xa = std::max(cx, 0), xb = std::min(cx + 1, s.texWidth - 1);
                    int ya = std::max(cy, 0), yb = std::min(cy + 1, s.texHeight - 1);
                    const Color32* rowA = s.texels + static_cast<std::size_t>(ya) * s.texWidth;
                    const Color32* rowB = s.texels + static_cast<std::size_t>(yb) * s.texWidth;
                    std::uint32_t p00 = Packed(rowA[xa]);
                    if (p00 == Packed(rowA[xb]) && p00 == Packed(rowB[xa]) && p00 == Packed(rowB[xb])) {
                        cellX = cx;
                        cellY = cy;
                        cellTexel = texel = p00;
                    } else {
                        cellX = cellY = INT32_MIN;
                        texel = Packed(FetchBilinear(s, tu[i], tv[i]));
                    }
                }
            }
            const std::uint32_t dst = Packed(o[i]);
            if (have && texel == lastTexel && dst == lastDst) {
                o[i] = Unpacked(lastOut);
                continue;
            }
            float r = t.fr, g = t.fg, b = t.fb, a = t.fa;
            if (Textured) {
                const Color32 c = Unpacked(texel);
                if (s.alphaTexture) {
                    a *= c.a * kInv255;
                } else {
                    r *= c.r * kInv255;
                    g *= c.g * kInv255;
                    b *= c.b * kInv255;
                    a *= c.a * kInv255;
                }
            }
            if (s.grey) {
                float l = 0.299f * r + 0.587f * g + 0.114f * b;
                r = g = b = l;
            }
            Blend(s.blend, o[i], r, g, b, a);
            ++misses;
            lastTexel = texel;
            lastDst = dst;
            lastOut = Packed(o[i]);
            have = true;
        }
        if (misses * 2 > n) shade = 3;
    }
}

// The alpha FetchBilinear gives, alone: the same per-channel sums.
[[gnu::always_inline]] inline int BilinearAlpha(const CommandState& s, int px, int py) {
    const int x0 = px >> 8, y0 = py >> 8, tx = px & 255, ty = py & 255;
    const int xa = std::max(x0, 0), xb = std::min(x0 + 1, s.texWidth - 1);
    const int ya = std::max(y0, 0), yb = std::min(y0 + 1, s.texHeight - 1);
    const Color32* rowA = s.texels + static_cast<std::size_t>(ya) * s.texWidth;
    const Color32* rowB = s.texels + static_cast<std::size_t>(yb) * s.texWidth;
    const int top = (rowA[xa].a * (256 - tx) + rowA[xb].a * tx + 128) >> 8;
    const int bottom = (rowB[xa].a * (256 - tx) + rowB[xb].a * tx + 128) >> 8;
    return (top * (256 - ty) + bottom * ty + 128) >> 8;
}

const Color32* LerpedRowFor(const CommandState& s, int texRow, float u0, float du, int lo, int hi, bool& uniform);

// The coverage of an upright span of text depends only on its picture, its
// texel row and weight and its mapping of columns: text that stays put
// reads it from here frame after frame. Each slot holds one span; the slots
// are shared by the drawing threads, each taken by one at a time (a thread
// that finds one taken works the span out without it).
struct CoverageRow {
    std::atomic<bool> taken{false};
    const Color32* texels = nullptr;
    std::uint64_t generation = 0;
    std::uint32_t u0 = 0, du = 0;
    int tv = 0, lo = 0, hi = 0;
    bool any = true;  // some pixel covered
    std::vector<std::uint8_t> covered;
};

// The slot for a span, taken, or none when another thread has it.
CoverageRow* TakeKnownCoverage(const CommandState& s, float u0, float du, int tv, int lo, int hi, bool& known) {
    // A screen of text is a few thousand spans; the bytes kept are bounded
    // by what the slots hold.
    constexpr std::size_t kSlots = 8192;
    static std::vector<CoverageRow> slots(kSlots);
    const std::uint32_t ub = FloatBits(u0), db = FloatBits(du);
    std::uint64_t h = reinterpret_cast<std::uintptr_t>(s.texels) * 0x9E3779B97F4A7C15ull;
    for (std::uint64_t v : {s.generation, std::uint64_t{ub}, std::uint64_t{db}, static_cast<std::uint64_t>(tv), static_cast<std::uint64_t>(lo),
                            static_cast<std::uint64_t>(hi)}) {
        h = (h ^ v) * 0xFF51AFD7ED558CCDull;
    }
    CoverageRow& row = slots[(h >> 40) % kSlots];
    if (row.taken.exchange(true, std::memory_order_acquire)) return nullptr;
    known = row.texels == s.texels && row.generation == s.generation && row.u0 == ub && row.du == db && row.tv == tv && row.lo == lo &&
            row.hi == hi;
    if (!known) {
        row.texels = s.texels;
        row.generation = s.generation;
        row.u0 = ub;
        row.du = db;
        row.tv = tv;
        row.lo = lo;
        row.hi = hi;
        row.any = true;
        row.covered.resize(static_cast<std::size_t>(hi - lo));
    }
    return &row;
}

// A flat command over a coverage picture (text): each pixel's result is a
// function of its coverage and the pixel under it, so for one destination
// colour the results are kept by coverage, as FlatSpan keeps its last one.
void CoverageSpan(const CommandState& s, const Triangle& t, std::int64_t y, int lo, int hi, Color32* out) {
    const float u0 = t.u.Row(y), v0 = t.v.Row(y);
    int tu[kChunk], tv[kChunk], covered[kChunk];
    // The results by coverage for one colour, state and destination, kept
    // from span to span while they stay the same.
    struct Results {
        float r = 0, g = 0, b = 0, a = 0;
        bool grey = false;
        BlendMode blend = BlendMode::Alpha;
        std::uint32_t dst = 0;
        std::uint16_t now = 0;
        std::uint16_t stamp[256] = {};
        std::uint32_t value[256] = {};
    };
    thread_local Results kept;
    std::uint32_t (&table)[256] = kept.value;
    std::uint16_t (&stamp)[256] = kept.stamp;
    std::uint16_t& now = kept.now;
    std::uint32_t& tableDst = kept.dst;
    if (FloatBits(kept.r) != FloatBits(t.fr) || FloatBits(kept.g) != FloatBits(t.fg) || FloatBits(kept.b) != FloatBits(t.fb) ||
        FloatBits(kept.a) != FloatBits(t.fa) || kept.grey != s.grey || kept.blend != s.blend) {
        kept.r = t.fr;
        kept.g = t.fg;
        kept.b = t.fb;
        kept.a = t.fa;
        kept.grey = s.grey;
        kept.blend = s.blend;
        // What is kept is for another colour: start afresh.
        if (++now == 0) {
            std::fill_n(stamp, 256, std::uint16_t{0});
            now = 1;
        }
    }
    // One texel row pair for the whole span (upright text): BilinearAlpha
    // as its two steps, each texel row lerped across once and shared with
    // the next row of pixels, which reads it too; the whole span's coverage
    // kept for the next frame.
    const bool upright = t.v.dx == 0.0f && s.texels != s.target && s.generation != 0;
    const Color32* rowA = nullptr;
    const Color32* rowB = nullptr;
    int ty = 0;
    CoverageRow* row = nullptr;
    std::uint8_t* known = nullptr;
    bool haveKnown = false;
    struct Release {
        CoverageRow*& row;
        ~Release() {
            if (row != nullptr) row->taken.store(false, std::memory_order_release);
        }
    } release{row};
    thread_local std::vector<std::uint8_t> unkept;
    if (upright) {
        const int pv = TexelCoordinate(v0, s.texScaleY);
        const int y0 = pv >> 8;
        ty = pv & 255;
        row = TakeKnownCoverage(s, u0, t.u.dx, pv, lo, hi, haveKnown);
        if (row != nullptr) {
            known = row->covered.data();
        } else {
            unkept.resize(static_cast<std::size_t>(hi - lo));
            known = unkept.data();
        }
        if (haveKnown && !row->any) return;  // nothing of the span covered
        if (!haveKnown) {
            const int ya = std::max(y0, 0), yb = std::min(y0 + 1, s.texHeight - 1);
            bool uniform = false;
            rowA = LerpedRowFor(s, ya, u0, t.u.dx, lo, hi, uniform);
            // The same row, or no weight on the second: the first is the result.
            if (ya != yb && ty != 0) rowB = LerpedRowFor(s, yb, u0, t.u.dx, lo, hi, uniform);
        }
    }
    auto blend = [&](const auto* cover, int n, Color32* o) {
        for (int i = 0; i < n; ++i) {
            const int coverage = cover[i];
            // No coverage, no alpha: Blend leaves the pixel as it is.
            if (coverage == 0) continue;
            const std::uint32_t dst = Packed(o[i]);
            if (now == 0 || dst != tableDst) {
                tableDst = dst;
                if (++now == 0) {  // the stamps wrapped: start them again
                    std::fill_n(stamp, 256, std::uint16_t{0});
                    now = 1;
                }
            }
            if (stamp[coverage] == now) {
                o[i] = Unpacked(table[coverage]);
                continue;
            }
            float r = t.fr, g = t.fg, b = t.fb, a = t.fa;
            a *= coverage * kInv255;
            if (s.grey) {
                float l = 0.299f * r + 0.587f * g + 0.114f * b;
                r = g = b = l;
            }
            Blend(s.blend, o[i], r, g, b, a);
            table[coverage] = Packed(o[i]);
            stamp[coverage] = now;
        }
    };
    if (haveKnown) {
        blend(known, hi - lo, out + lo);
        return;
    }
    bool any = false;
    for (int start = lo; start < hi; start += kChunk) {
        const int n = std::min(kChunk, hi - start);
        if (upright) {
            const Color32* a = rowA + start;
            if (rowB == nullptr) {
                for (int i = 0; i < n; ++i) covered[i] = a[i].a;
            } else {
                const Color32* b = rowB + start;
                int i = 0;
#if defined(__SSE2__)
                if (UseSse2()) {
                    // The sums stay within 16 bits, as LerpDown's.
                    const __m128i wa = _mm_set1_epi32(256 - ty), wb = _mm_set1_epi32(ty), round = _mm_set1_epi32(128);
                    for (; i + 4 <= n; i += 4) {
                        const __m128i pa = _mm_srli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i)), 24);
                        const __m128i pb = _mm_srli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i)), 24);
                        const __m128i sum = _mm_add_epi32(_mm_add_epi32(_mm_mullo_epi16(pa, wa), _mm_mullo_epi16(pb, wb)), round);
                        _mm_storeu_si128(reinterpret_cast<__m128i*>(covered + i), _mm_srli_epi32(sum, 8));
                    }
                }
#endif
                for (; i < n; ++i) covered[i] = (a[i].a * (256 - ty) + b[i].a * ty + 128) >> 8;
            }
            std::uint8_t* k = known + (start - lo);
            for (int i = 0; i < n; ++i) {
                k[i] = static_cast<std::uint8_t>(covered[i]);
                any = any || covered[i] != 0;
            }
        } else {
            TexelCoordinates(u0, t.u.dx, s.texScaleX, static_cast<float>(start), n, tu);
            TexelCoordinates(v0, t.v.dx, s.texScaleY, static_cast<float>(start), n, tv);
            for (int i = 0; i < n; ++i) covered[i] = BilinearAlpha(s, tu[i], tv[i]);
        }
        blend(covered, n, out + start);
    }
    if (row != nullptr) row->any = any;
}

// One texel row of a picture lerped across, for one mapping of columns
// (u = u0 + du x): a bilinear fetch lerps its two rows across first and
// then between them, so rows of pixels that share a texel row and a
// mapping (an upright picture drawn larger) share that first lerp.
struct LerpedRow {
    const Color32* texels = nullptr;  // the texel row
    std::uint64_t serial = 0;
    std::uint32_t u0 = 0, du = 0;  // bits of the mapping
    int x0 = 0, x1 = 0;            // the columns kept
    bool uniform = false;          // all of them one colour
    std::uint64_t used = 0;
    std::vector<Color32> lerped;   // by column
};

// Columns [lo, hi) of a texel row lerped across, as FetchBilinear's first
// step computes them (and FetchBilinearN's 16-bit lanes, four at a time).
// True when every texel read is one colour, and so is every column.
bool LerpAcross(const CommandState& s, const Color32* row, float u0, float du, int lo, int hi, Color32* out) {
    constexpr std::uint32_t kLanes = 0x00FF00FFu;
    const int last = s.texWidth - 1;
    if (hi <= lo) return true;
    {
        // The texel columns move one way along the span: when every texel
        // the span reads is one colour, so is every lerp of them.
        int first = TexelCoordinate(u0 + du * static_cast<float>(lo), s.texScaleX) >> 8;
        int end = TexelCoordinate(u0 + du * static_cast<float>(hi - 1), s.texScaleX) >> 8;
        if (first > end) std::swap(first, end);
        first = std::max(first, 0);
        end = std::min(end + 1, last);
        const std::uint32_t c = Packed(row[first]);
        int k = first + 1;
        while (k <= end && Packed(row[k]) == c) ++k;
        if (k > end) {
            Texture::FillPixels(out + lo, static_cast<std::size_t>(hi - lo), row[first]);
            return true;
        }
    }
    int x = lo;
    if (UseAvx2()) x = spans::LerpAcross(row, last, u0, du, s.texScaleX, x, hi, out);
#if defined(__SSE2__)
    if (UseSse2()) {
        const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f), vscale = _mm_set1_ps(s.texScaleX);
        const __m128 centre = _mm_set1_ps(128.0f), bias = _mm_set1_ps(256.5f), vu0 = _mm_set1_ps(u0), vdu = _mm_set1_ps(du);
        const __m128i offset = _mm_set1_epi32(256), low8 = _mm_set1_epi32(255);
        const __m128i izero = _mm_setzero_si128(), full = _mm_set1_epi16(256), round = _mm_set1_epi16(128);
        for (; x + 4 <= hi; x += 4) {
            // TexelCoordinates' sums.
            const __m128 fx = _mm_cvtepi32_ps(_mm_setr_epi32(x, x + 1, x + 2, x + 3));
            __m128 uv = _mm_add_ps(vu0, _mm_mul_ps(vdu, fx));
            uv = _mm_min_ps(_mm_max_ps(uv, zero), one);
            const __m128i tu = _mm_sub_epi32(_mm_cvttps_epi32(_mm_add_ps(_mm_sub_ps(_mm_mul_ps(uv, vscale), centre), bias)), offset);
            alignas(16) int cells[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(cells), _mm_srai_epi32(tu, 8));
            alignas(16) std::uint32_t qa[4], qb[4];
            for (int k = 0; k < 4; ++k) {
                qa[k] = Packed(row[std::max(cells[k], 0)]);
                qb[k] = Packed(row[std::min(cells[k] + 1, last)]);
            }
            const __m128i pa = _mm_load_si128(reinterpret_cast<const __m128i*>(qa));
            const __m128i pb = _mm_load_si128(reinterpret_cast<const __m128i*>(qb));
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(pa, pb)) == 0xFFFF) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), pa);
                continue;
            }
            // Each pixel's weight in its four 16-bit lanes.
            const __m128i tx = _mm_and_si128(tu, low8);
            __m128i wlo = _mm_unpacklo_epi32(tx, tx), whi = _mm_unpackhi_epi32(tx, tx);
            wlo = _mm_or_si128(wlo, _mm_slli_epi32(wlo, 16));
            whi = _mm_or_si128(whi, _mm_slli_epi32(whi, 16));
            auto lerp = [&](__m128i a, __m128i b, __m128i f) {
                const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(a, _mm_sub_epi16(full, f)), _mm_mullo_epi16(b, f));
                return _mm_srli_epi16(_mm_add_epi16(sum, round), 8);
            };
            const __m128i rlo = lerp(_mm_unpacklo_epi8(pa, izero), _mm_unpacklo_epi8(pb, izero), wlo);
            const __m128i rhi = lerp(_mm_unpackhi_epi8(pa, izero), _mm_unpackhi_epi8(pb, izero), whi);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(rlo, rhi));
        }
    }
#endif
    for (; x < hi; ++x) {
        const int px = TexelCoordinate(u0 + du * static_cast<float>(x), s.texScaleX);
        const int x0 = px >> 8;
        const auto tx = static_cast<std::uint32_t>(px & 255);
        const std::uint32_t a = Packed(row[std::max(x0, 0)]), b = Packed(row[std::min(x0 + 1, last)]);
        const std::uint32_t rb = LerpLanes(a & kLanes, b & kLanes, tx), ga = LerpLanes((a >> 8) & kLanes, (b >> 8) & kLanes, tx);
        out[x] = Unpacked(rb | ga << 8);
    }
    return false;
}

// The lerped texel row for columns [lo, hi), from the few kept per thread;
// `uniform` tells whether those columns are all one colour.
const Color32* LerpedRowFor(const CommandState& s, int texRow, float u0, float du, int lo, int hi, bool& uniform) {
    constexpr int kKept = 4;
    thread_local LerpedRow kept[kKept];
    thread_local std::uint64_t clock = 0;
    const Color32* row = s.texels + static_cast<std::size_t>(texRow) * s.texWidth;
    const std::uint32_t ub = FloatBits(u0), db = FloatBits(du);
    LerpedRow* pick = nullptr;
    for (LerpedRow& r : kept) {
        if (r.texels == row && r.serial == s.serial && r.u0 == ub && r.du == db) {
            pick = &r;
            break;
        }
    }
    ++clock;
    if (pick == nullptr) {
        pick = &kept[0];
        for (LerpedRow& r : kept) {
            if (r.used < pick->used) pick = &r;
        }
        pick->texels = row;
        pick->serial = s.serial;
        pick->u0 = ub;
        pick->du = db;
        pick->x0 = pick->x1 = 0;
    }
    pick->used = clock;
    if (pick->lerped.size() < static_cast<std::size_t>(s.width)) pick->lerped.resize(static_cast<std::size_t>(s.width));
    Color32* lerped = pick->lerped.data();
    if (pick->x0 >= pick->x1 || hi < pick->x0 || lo > pick->x1) {
        pick->uniform = LerpAcross(s, row, u0, du, lo, hi, lerped);
        pick->x0 = lo;
        pick->x1 = hi;
    } else {
        const Color32 kept = lerped[pick->x0];
        bool same = pick->uniform;
        if (lo < pick->x0) same = LerpAcross(s, row, u0, du, lo, pick->x0, lerped) && same && Packed(lerped[lo]) == Packed(kept);
        if (hi > pick->x1) {
            same = LerpAcross(s, row, u0, du, pick->x1, hi, lerped) && same && Packed(lerped[pick->x1]) == Packed(kept);
        }
        pick->uniform = same;
        pick->x0 = std::min(pick->x0, lo);
        pick->x1 = std::max(pick->x1, hi);
    }
    // What is kept may reach wider than asked: one colour there is one here.
    uniform = pick->uniform;
    return lerped;
}

// Lerps n pixels of two lerped rows by ty / 256: FetchBilinear's second
// step.
[[gnu::always_inline]] inline void LerpDown(const Color32* a, const Color32* b, std::uint32_t ty, int n, Color32* out) {
    int i = 0;
    if (UseAvx2() && n >= 8) i = spans::LerpDown(a, b, ty, n, out);
#if defined(__SSE2__)
    if (UseSse2()) {
        const __m128i zero = _mm_setzero_si128(), round = _mm_set1_epi16(128);
        const __m128i fb = _mm_set1_epi16(static_cast<short>(ty)), fa = _mm_set1_epi16(static_cast<short>(256 - ty));
        for (; i + 4 <= n; i += 4) {
            const __m128i pa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
            const __m128i pb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(pa, pb)) == 0xFFFF) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), pa);
                continue;
            }
            auto lerp = [&](__m128i x, __m128i y) {
                const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(x, fa), _mm_mullo_epi16(y, fb));
                return _mm_srli_epi16(_mm_add_epi16(sum, round), 8);
            };
            const __m128i lo = lerp(_mm_unpacklo_epi8(pa, zero), _mm_unpacklo_epi8(pb, zero));
            const __m128i hi = lerp(_mm_unpackhi_epi8(pa, zero), _mm_unpackhi_epi8(pb, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
        }
    }
#endif
    constexpr std::uint32_t kLanes = 0x00FF00FFu;
    for (; i < n; ++i) {
        const std::uint32_t pa = Packed(a[i]), pb = Packed(b[i]);
        const std::uint32_t rb = LerpLanes(pa & kLanes, pb & kLanes, ty), ga = LerpLanes((pa >> 8) & kLanes, (pb >> 8) & kLanes, ty);
        out[i] = Unpacked(rb | ga << 8);
    }
}

#if defined(__SSE2__)
// Four texels drawn plainly "over" four opaque pixels, each exactly as Blend
// computes it alone (BlendChunk's sums); false, touching nothing, when a
// pixel is not opaque.
[[gnu::always_inline]] inline bool OverOpaqueFour(const Color32* texels, Color32* o) {
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u)), lane = _mm_set1_epi32(255);
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(o));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(d, alpha), alpha)) != 0xFFFF) return false;
    const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels));
    const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f), inv255 = _mm_set1_ps(kInv255);
    const __m128 k255 = _mm_set1_ps(255.0f), half = _mm_set1_ps(0.5f);
    auto channel = [&](__m128i v, int shift) { return _mm_cvtepi32_ps(_mm_and_si128(_mm_srli_epi32(v, shift), lane)); };
    auto quantize = [&](__m128 v) { return _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(_mm_min_ps(_mm_max_ps(v, zero), one), k255), half)); };
    const __m128 a = _mm_min_ps(_mm_max_ps(_mm_mul_ps(channel(t, 24), inv255), zero), one);
    const __m128 keep = _mm_mul_ps(_mm_sub_ps(one, a), inv255);
    __m128i q[3];
    for (int c = 0; c < 3; ++c) {
        const __m128 src = _mm_mul_ps(channel(t, 8 * c), inv255);
        q[c] = quantize(_mm_add_ps(_mm_mul_ps(src, a), _mm_mul_ps(channel(d, 8 * c), keep)));
    }
    const __m128i blended = _mm_or_si128(_mm_or_si128(q[0], _mm_slli_epi32(q[1], 8)), _mm_or_si128(_mm_slli_epi32(q[2], 16), alpha));
    // An opaque texel replaces the pixel, a clear one leaves it.
    const __m128i ta = _mm_and_si128(t, alpha);
    const __m128i full = _mm_cmpeq_epi32(ta, alpha), none = _mm_cmpeq_epi32(ta, _mm_setzero_si128());
    __m128i r = _mm_or_si128(_mm_and_si128(none, d), _mm_andnot_si128(none, blended));
    r = _mm_or_si128(_mm_and_si128(full, t), _mm_andnot_si128(full, r));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(o), r);
    return true;
}
#endif

// A texture drawn plainly (white, "over", nothing else): a texel either
// replaces the pixel, is skipped, or blends.
void CopySpan(const CommandState& s, const Triangle& t, std::int64_t y, int lo, int hi, Color32* out) {
    if (s.expanded != nullptr) {
        std::memcpy(out + lo, s.expanded + static_cast<std::size_t>(y) * s.width + lo, static_cast<std::size_t>(hi - lo) * sizeof(Color32));
        return;
    }
    const float u0 = t.u.Row(y), v0 = t.v.Row(y);
    // One texel row pair for the whole span (an upright picture): its rows
    // lerped across are shared with the rows of pixels around it.
    const Color32* rowA = nullptr;
    const Color32* rowB = nullptr;
    std::uint32_t ty = 0;
    bool uniformA = false, uniformB = false;
    if (t.v.dx == 0.0f && s.texels != s.target) {
        const int tv = TexelCoordinate(v0, s.texScaleY);
        const int first = TexelCoordinate(u0 + t.u.dx * static_cast<float>(lo), s.texScaleX);
        const int second = TexelCoordinate(u0 + t.u.dx * static_cast<float>(lo + 1), s.texScaleX);
        // One texel a pixel on texel centres goes straight, below.
        if (!((tv & 255) == 0 && (first & 255) == 0 && second == first + 256)) {
            const int y0 = tv >> 8;
            ty = static_cast<std::uint32_t>(tv & 255);
            const int ya = std::max(y0, 0), yb = std::min(y0 + 1, s.texHeight - 1);
            rowA = LerpedRowFor(s, ya, u0, t.u.dx, lo, hi, uniformA);
            // The same row, or no weight on the second: the first is the result.
            if (ya != yb && ty != 0) rowB = LerpedRowFor(s, yb, u0, t.u.dx, lo, hi, uniformB);
        }
    }
    // A translucent texel's result is a function of it and the pixel under
    // it: shadows and soft edges drawn larger repeat both.
    std::uint32_t lastTexel = 0, lastDst = 0, lastOut = 0;
    bool have = false;
    auto one = [&](Color32& o, Color32 texel) {
        if (texel.a == 255) {
            o = texel;
        } else if (texel.a != 0) {
            const std::uint32_t tp = Packed(texel), dp = Packed(o);
            if (have && tp == lastTexel && dp == lastDst) {
                o = Unpacked(lastOut);
                return;
            }
            Blend(BlendMode::Alpha, o, texel.r * kInv255, texel.g * kInv255, texel.b * kInv255, texel.a * kInv255);
            lastTexel = tp;
            lastDst = dp;
            lastOut = Packed(o);
            have = true;
        }
    };
    // Opaque texels replace the pixels, four at once; others blend, four at
    // once onto opaque pixels.
    auto place = [&](const Color32* texels, int n, Color32* o) {
        int i = 0;
        if (UseAvx2()) i = spans::PlaceOver(texels, n, o);
#if defined(__SSE2__)
        if (UseSse2()) {
            const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
            for (; i + 4 <= n; i += 4) {
                const __m128i t4 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + i));
                if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(t4, alpha), alpha)) == 0xFFFF) {
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(o + i), t4);
                } else if (!OverOpaqueFour(texels + i, o + i)) {
                    for (int k = i; k < i + 4; ++k) one(o[k], texels[k]);
                }
            }
        }
#endif
        for (; i < n; ++i) one(o[i], texels[i]);
    };
    if (rowA != nullptr && (rowB == nullptr || uniformB) && uniformA) {
        // One colour along the whole span.
        Color32 c = rowA[lo];
        if (rowB != nullptr) LerpDown(rowA + lo, rowB + lo, ty, 1, &c);
        if (c.a == 255) {
            Texture::FillPixels(out + lo, static_cast<std::size_t>(hi - lo), c);
            return;
        }
    }
    if (rowA != nullptr && rowB == nullptr) {
        place(rowA + lo, hi - lo, out + lo);
        return;
    }
    if (rowA != nullptr) {
        // Lerped down, then onto the pixels, a chunk at a time.
        PixelScratch<kChunk> scratch;
        Color32* lerped = scratch.data();
        for (int x = lo; x < hi; x += kChunk) {
            const int n = std::min(kChunk, hi - x);
            LerpDown(rowA + x, rowB + x, ty, n, lerped);
            place(lerped, n, out + x);
        }
        return;
    }
    PixelScratch<kChunk> scratch;
    Color32* fetched = scratch.data();
    int tu[kChunk], tv[kChunk];
    for (int start = lo; start < hi; start += kChunk) {
        const int n = std::min(kChunk, hi - start);
        Color32* o = out + start;
        const Color32* texels = fetched;
        {
            TexelCoordinates(u0, t.u.dx, s.texScaleX, static_cast<float>(start), n, tu);
            TexelCoordinates(v0, t.v.dx, s.texScaleY, static_cast<float>(start), n, tv);
            // One texel a pixel, on texel centres: the texels are a run of one
            // row, read as they are (what bilinear gives there too).
            const int x0 = tu[0] >> 8, y0 = tv[0] >> 8;
            bool straight = (tu[0] & 255) == 0 && (tv[0] & 255) == 0 && x0 >= 0 && x0 + n <= s.texWidth && y0 >= 0 && y0 < s.texHeight;
            for (int i = 1; straight && i < n; ++i) straight = tu[i] == tu[0] + 256 * i && tv[i] == tv[0];
            if (straight) {
                texels = s.texels + static_cast<std::size_t>(y0) * s.texWidth + x0;
            } else {
                FetchBilinearN(s, tu, tv, n, fetched);
            }
        }
        place(texels, n, o);
    }
}

// n texels tinted by a flat colour, "over", as FlatSpan computes each:
// r = tint r x texel r / 255 and so on, then Blend; four at once onto
// opaque pixels.
void TintOver(const Triangle& t, const Color32* texels, int n, Color32* o) {
    auto shade = [&](Color32 texel, Color32& px) {
        const float a = t.fa * (texel.a * kInv255);
        Blend(BlendMode::Alpha, px, t.fr * (texel.r * kInv255), t.fg * (texel.g * kInv255), t.fb * (texel.b * kInv255), a);
    };
    int i = 0;
    if (UseAvx2()) i = spans::TintOver(t.fr, t.fg, t.fb, t.fa, texels, n, o);
#if defined(__SSE2__)
    if (UseSse2()) {
        const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u)), lane = _mm_set1_epi32(255);
        const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f), inv255 = _mm_set1_ps(kInv255);
        const __m128 k255 = _mm_set1_ps(255.0f), half = _mm_set1_ps(0.5f);
        const __m128 tint[3] = {_mm_set1_ps(t.fr), _mm_set1_ps(t.fg), _mm_set1_ps(t.fb)};
        const __m128 tintA = _mm_set1_ps(t.fa);
        auto channel = [&](__m128i v, int shift) { return _mm_cvtepi32_ps(_mm_and_si128(_mm_srli_epi32(v, shift), lane)); };
        auto quantize = [&](__m128 v) { return _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(_mm_min_ps(_mm_max_ps(v, zero), one), k255), half)); };
        for (; i + 4 <= n; i += 4) {
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(o + i));
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(d, alpha), alpha)) != 0xFFFF) break;
            const __m128i tx = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + i));
            // Blend's sums onto an opaque pixel; alpha 0 or less leaves it.
            const __m128 raw = _mm_mul_ps(tintA, _mm_mul_ps(channel(tx, 24), inv255));
            const __m128 a = _mm_min_ps(_mm_max_ps(raw, zero), one);
            const __m128 keep = _mm_mul_ps(_mm_sub_ps(one, a), inv255);
            __m128i q[3];
            for (int c = 0; c < 3; ++c) {
                const __m128 src = _mm_mul_ps(tint[c], _mm_mul_ps(channel(tx, 8 * c), inv255));
                q[c] = quantize(_mm_add_ps(_mm_mul_ps(src, a), _mm_mul_ps(channel(d, 8 * c), keep)));
            }
            const __m128i blended = _mm_or_si128(_mm_or_si128(q[0], _mm_slli_epi32(q[1], 8)), _mm_or_si128(_mm_slli_epi32(q[2], 16), alpha));
            const __m128i none = _mm_castps_si128(_mm_cmple_ps(raw, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(o + i), _mm_or_si128(_mm_and_si128(none, d), _mm_andnot_si128(none, blended)));
        }
    }
#endif
    for (; i < n; ++i) shade(texels[i], o[i]);
}

// A flat tint of an upright picture, "over" (a selected cell): the texels
// are CopySpan's lerped rows, each pixel TintOver's.
void TintSpan(const CommandState& s, const Triangle& t, std::int64_t y, int lo, int hi, Color32* out) {
    const float u0 = t.u.Row(y), v0 = t.v.Row(y);
    const int tv = TexelCoordinate(v0, s.texScaleY);
    const int y0 = tv >> 8;
    const auto ty = static_cast<std::uint32_t>(tv & 255);
    const int ya = std::max(y0, 0), yb = std::min(y0 + 1, s.texHeight - 1);
    bool uniformA = false, uniformB = false;
    const Color32* rowA = LerpedRowFor(s, ya, u0, t.u.dx, lo, hi, uniformA);
    const Color32* rowB = ya != yb && ty != 0 ? LerpedRowFor(s, yb, u0, t.u.dx, lo, hi, uniformB) : nullptr;
    auto shade = [&](Color32 texel, Color32& o) {
        const float a = t.fa * (texel.a * kInv255);
        Blend(BlendMode::Alpha, o, t.fr * (texel.r * kInv255), t.fg * (texel.g * kInv255), t.fb * (texel.b * kInv255), a);
    };
    if (uniformA && (rowB == nullptr || uniformB)) {
        Color32 c = rowA[lo];
        if (rowB != nullptr) LerpDown(rowA + lo, rowB + lo, ty, 1, &c);
        // Fully opaque "over" takes no part of what is under it.
        static const bool kOpaqueIsOne = 255 * kInv255 == 1.0f;
        if (c.a == 255 && t.fa == 1.0f && kOpaqueIsOne) {
            Color32 first = out[lo];
            shade(c, first);
            Texture::FillPixels(out + lo, static_cast<std::size_t>(hi - lo), first);
            return;
        }
    }
    PixelScratch<kChunk> scratch;
    for (int x = lo; x < hi; x += kChunk) {
        const int n = std::min(kChunk, hi - x);
        const Color32* texels = rowA + x;
        if (rowB != nullptr) {
            LerpDown(rowA + x, rowB + x, ty, n, scratch.data());
            texels = scratch.data();
        }
        TintOver(t, texels, n, out + x);
    }
}

// A flat tint of a picture turned a quarter (u follows y alone, v x alone),
// "over": along a row of pixels the texel columns stay, so their lerp
// across is worked out once for the texel rows the span reads, and each
// pixel lerps two of those down: FetchBilinear's two steps, then TintOver.
void TurnedTintSpan(const CommandState& s, const Triangle& t, std::int64_t y, int lo, int hi, Color32* out) {
    constexpr std::uint32_t kLanes = 0x00FF00FFu;
    const float u0 = t.u.Row(y), v0 = t.v.Row(y);
    const int pu = TexelCoordinate(u0, s.texScaleX);
    const auto tx = static_cast<std::uint32_t>(pu & 255);
    const int xa = std::max(pu >> 8, 0), xb = std::min((pu >> 8) + 1, s.texWidth - 1);
    // The rows the span reads: the coordinates move one way along it.
    int first = TexelCoordinate(v0 + t.v.dx * static_cast<float>(lo), s.texScaleY) >> 8;
    int last = TexelCoordinate(v0 + t.v.dx * static_cast<float>(hi - 1), s.texScaleY) >> 8;
    if (first > last) std::swap(first, last);
    first = std::max(first, 0);
    last = std::min(last + 1, s.texHeight - 1);
    // Rows of pixels along a stretched middle share their texel columns.
    struct Across {
        const Color32* texels = nullptr;
        std::uint64_t generation = 0;
        int pu = 0, first = 0, last = -1;
        std::vector<Color32> lerped;
    };
    thread_local Across kept;
    if (kept.texels != s.texels || kept.generation != s.generation || kept.pu != pu || kept.lerped.size() < static_cast<std::size_t>(s.texHeight)) {
        kept.texels = s.texels;
        kept.generation = s.generation;
        kept.pu = pu;
        kept.first = 0;
        kept.last = -1;
        if (kept.lerped.size() < static_cast<std::size_t>(s.texHeight)) kept.lerped.resize(static_cast<std::size_t>(s.texHeight));
    }
    std::vector<Color32>& across = kept.lerped;
    for (int k = first; k <= last; ++k) {
        if (k >= kept.first && k <= kept.last) continue;
        const Color32* row = s.texels + static_cast<std::size_t>(k) * s.texWidth;
        const std::uint32_t a = Packed(row[xa]), b = Packed(row[xb]);
        const std::uint32_t rb = LerpLanes(a & kLanes, b & kLanes, tx), ga = LerpLanes((a >> 8) & kLanes, (b >> 8) & kLanes, tx);
        across[static_cast<std::size_t>(k)] = Unpacked(rb | ga << 8);
    }
    if (kept.last < kept.first || last < kept.first - 1 || first > kept.last + 1) {
        kept.first = first;
        kept.last = last;
    } else {
        kept.first = std::min(kept.first, first);
        kept.last = std::max(kept.last, last);
    }
    int tv[kChunk];
    PixelScratch<kChunk> scratch;
    Color32* texels = scratch.data();
    for (int start = lo; start < hi; start += kChunk) {
        const int n = std::min(kChunk, hi - start);
        TexelCoordinates(v0, t.v.dx, s.texScaleY, static_cast<float>(start), n, tv);
        int i = UseAvx2() ? spans::LerpAlong(across.data(), s.texHeight - 1, tv, n, texels) : 0;
        for (; i < n; ++i) {
            const int y0 = tv[i] >> 8;
            const auto ty = static_cast<std::uint32_t>(tv[i] & 255);
            const std::uint32_t a = Packed(across[static_cast<std::size_t>(std::max(y0, 0))]);
            const std::uint32_t b = Packed(across[static_cast<std::size_t>(std::min(y0 + 1, s.texHeight - 1))]);
            const std::uint32_t rb = LerpLanes(a & kLanes, b & kLanes, ty), ga = LerpLanes((a >> 8) & kLanes, (b >> 8) & kLanes, ty);
            texels[i] = Unpacked(rb | ga << 8);
        }
        TintOver(t, texels, n, out + start);
    }
}

// Pixels a later command paints over whatever is under them: an earlier
// command need not draw there.
constexpr int kMaxCovers = 8;

void DrawTriangle(const CommandState& s, const DrawVertex* v0, const DrawVertex* v1, const DrawVertex* v2,
                  std::span<const PixelBox> covers = {}) {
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

    // Edge i is opposite vertex i.
    const Edge edges[3] = {MakeEdge(x1, y1, x2, y2), MakeEdge(x2, y2, x0, y0), MakeEdge(x0, y0, x1, y1)};

    // Attribute planes over the snapped positions, in pixels.
    const double px0 = static_cast<double>(x0) / kSub, py0 = static_cast<double>(y0) / kSub;
    const double ex1 = static_cast<double>(x1 - x0) / kSub, ey1 = static_cast<double>(y1 - y0) / kSub;
    const double ex2 = static_cast<double>(x2 - x0) / kSub, ey2 = static_cast<double>(y2 - y0) / kSub;
    const double det = ex1 * ey2 - ex2 * ey1;
    auto plane = [&](float f0, float f1, float f2) {
        double d1 = static_cast<double>(f1) - f0, d2 = static_cast<double>(f2) - f0;
        Plane p;
        p.ddx = (d1 * ey2 - d2 * ey1) / det;
        p.ddy = (d2 * ex1 - d1 * ex2) / det;
        p.at0 = f0 + p.ddx * (0.5 - px0) + p.ddy * (0.5 - py0);
        p.dx = static_cast<float>(p.ddx);
        return p;
    };
    Triangle t;
    const Color &c0 = v0->color, &c1 = v1->color, &c2 = v2->color;
    t.flat = c0 == c1 && c0 == c2;
    // Nothing over and nothing added: it changes no pixel.
    if (t.flat && !(c0.a > 0.0f)) return;
    t.fr = c0.r;
    t.fg = c0.g;
    t.fb = c0.b;
    t.fa = c0.a;
    if (!t.flat) {
        t.r = plane(c0.r, c1.r, c2.r);
        t.g = plane(c0.g, c1.g, c2.g);
        t.b = plane(c0.b, c1.b, c2.b);
        t.a = plane(c0.a, c1.a, c2.a);
    }
    const bool textured = s.texels != nullptr;
    if (textured) {
        t.u = plane(v0->uv.x, v1->uv.x, v2->uv.x);
        t.v = plane(v0->uv.y, v1->uv.y, v2->uv.y);
    }

    // A plain opaque fill is one colour for every pixel it covers.
    const bool solid = !textured && t.flat && s.holes.empty() && s.blend == BlendMode::Alpha && t.fa >= 1.0f;
    const float luma = 0.299f * t.fr + 0.587f * t.fg + 0.114f * t.fb;
    const Color32 solidColor = s.grey ? Color32{Quantize(luma), Quantize(luma), Quantize(luma), 255}
                                      : Color32{Quantize(t.fr), Quantize(t.fg), Quantize(t.fb), 255};
    const bool plainCopy = textured && t.flat && t.fr == 1.0f && t.fg == 1.0f && t.fb == 1.0f && t.fa == 1.0f && !s.alphaTexture &&
                           !s.grey && s.holes.empty() && s.blend == BlendMode::Alpha;

    // An upright picture tinted, "over": its texel rows lerped once.
    const bool tinted = textured && t.flat && !plainCopy && !s.alphaTexture && !s.grey && s.blend == BlendMode::Alpha &&
                        t.v.dx == 0.0f && s.texels != s.target;
    // The same turned a quarter (a swipe's capsule along a column).
    const bool turnedTint = textured && t.flat && !plainCopy && !s.alphaTexture && !s.grey && s.blend == BlendMode::Alpha &&
                            t.u.dx == 0.0f && t.v.dx != 0.0f && s.texels != s.target;
    std::vector<const Hole*> rowHoles;  // the holes that reach the current row
    if (!s.holes.empty()) rowHoles.reserve(s.holes.size());
    for (std::int64_t y = rowBegin; y < rowEnd; ++y) {
        std::int64_t lo = colBegin, hi = colEnd;
        std::int64_t py = y * kSub + kHalf;
        for (const Edge& e : edges) {
            std::int64_t k = e.a * kHalf + e.b * py + e.c;  // E at the centre of column 0
            std::int64_t step = e.a * kSub;
            if (e.a > 0) {
                lo = std::max(lo, CeilDiv(e.bias - k, step));
            } else if (e.a < 0) {
                hi = std::min(hi, FloorDiv(e.bias - k, step) + 1);
            } else if (k < e.bias) {
                hi = lo;
            }
        }
        if (lo >= hi) continue;

        Color32* out = s.target + static_cast<std::size_t>(y) * s.width;
        if (!solid) {
            rowHoles.clear();
            for (const Hole& hole : s.holes) {
                if (y >= hole.box.y0 && y < hole.box.y1 && hole.box.x1 > lo && hole.box.x0 < hi) rowHoles.push_back(&hole);
            }
        }
        auto span = [&](int l, int h) {
            if (solid) {
                Texture::FillPixels(out + l, static_cast<std::size_t>(h - l), solidColor);
            } else if (plainCopy) {
                CopySpan(s, t, y, l, h, out);
            } else if (t.flat && rowHoles.empty()) {
                if (textured && s.alphaTexture) CoverageSpan(s, t, y, l, h, out);
                else if (tinted) TintSpan(s, t, y, l, h, out);
                else if (turnedTint) TurnedTintSpan(s, t, y, l, h, out);
                else if (textured) FlatSpan<true>(s, t, y, l, h, out);
                else FlatSpan<false>(s, t, y, l, h, out);
            } else if (textured) {
                if (t.flat) ShadeSpan<true, true>(s, t, y, l, h, rowHoles, out);
                else ShadeSpan<true, false>(s, t, y, l, h, rowHoles, out);
            } else {
                if (t.flat) ShadeSpan<false, true>(s, t, y, l, h, rowHoles, out);
                else ShadeSpan<false, false>(s, t, y, l, h, rowHoles, out);
            }
        };
        // The parts of the span no later command paints over, and that no
        // hole of its own clears.
        PixelBox cut[kMaxCovers + kMaxCovers];
        int cuts = 0;
        auto addCut = [&](const PixelBox& c) {
            if (y < c.y0 || y >= c.y1 || c.x1 <= lo || c.x0 >= hi || c.Empty()) return;
            int k = cuts++;
            while (k > 0 && cut[k - 1].x0 > c.x0) {
                cut[k] = cut[k - 1];
                --k;
            }
            cut[k] = c;
        };
        for (const Hole* h : rowHoles) {
            if (cuts < kMaxCovers) addCut(h->inner);
        }
        if (covers.empty() && cuts == 0) {
            span(static_cast<int>(lo), static_cast<int>(hi));
            continue;
        }
        for (const PixelBox& c : covers) addCut(c);
        std::int64_t at = lo;
        for (int k = 0; k < cuts && at < hi; ++k) {
            if (cut[k].x0 > at) span(static_cast<int>(at), static_cast<int>(std::min<std::int64_t>(cut[k].x0, hi)));
            at = std::max<std::int64_t>(at, cut[k].x1);
        }
        if (at < hi) span(static_cast<int>(at), static_cast<int>(hi));
    }
}

// A command made ready once per draw: its state without the band, and the
// pixels it can reach.
struct PreparedCommand {
    const DrawCommand* command = nullptr;
    CommandState state;
    std::vector<Hole> holes;
    PixelBox box;
};

PixelBox ClipBox(const DrawCommand& command, int width, int height) {
    PixelBox box{0, 0, width, height};
    if (command.clip) {
        const Rect& r = command.clipRect;
        box.x0 = std::max(box.x0, FirstCentreAtOrAfter(r.xMin()));
        box.y0 = std::max(box.y0, FirstCentreAtOrAfter(r.yMin()));
        box.x1 = std::min(box.x1, FirstCentreAtOrAfter(r.xMax()));
        box.y1 = std::min(box.y1, FirstCentreAtOrAfter(r.yMax()));
    }
    return box;
}

// The vertices' box, widened to whole pixels on every side; vertices the
// rasteriser would skip count for nothing. Empty when no vertex shows.
PixelBox VertexBox(const DrawCommand& command) {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool any = false, visible = false;
    for (const DrawVertex& v : command.vertices) {
        if (!Finite(v)) continue;
        visible = visible || v.color.a > 0.0f;
        if (!any) {
            minX = maxX = v.position.x;
            minY = maxY = v.position.y;
            any = true;
            continue;
        }
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    if (!any || !visible) return {};
    return {static_cast<int>(std::floor(minX)) - 1, static_cast<int>(std::floor(minY)) - 1, static_cast<int>(std::ceil(maxX)) + 1,
            static_cast<int>(std::ceil(maxY)) + 1};
}

PixelBox Intersect(const PixelBox& a, const PixelBox& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// False when the command can draw nothing inside `area`.
bool Prepare(const DrawCommand& command, Color32* target, int width, int height, const PixelBox& area, PreparedCommand& out) {
    out.command = &command;
    out.box = Intersect(Intersect(ClipBox(command, width, height), VertexBox(command)), area);
    if (out.box.Empty() || command.indices.size() < 3) return false;
    CommandState& s = out.state;
    s = CommandState{};
    s.target = target;
    s.width = width;
    s.clip = out.box;
    if (command.texture && command.texture->Width() > 0 && command.texture->Height() > 0) {
        s.texels = command.texture->Pixels().data();
        s.generation = command.texture->Generation();
        s.texWidth = command.texture->Width();
        s.texHeight = command.texture->Height();
        s.texScaleX = static_cast<float>(s.texWidth) * 256.0f;
        s.texScaleY = static_cast<float>(s.texHeight) * 256.0f;
    }
    s.alphaTexture = command.alphaTexture;
    s.grey = command.grey;
    s.blend = command.blend;
    out.holes.clear();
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
        // Where the centres lie at least feather + 1 pixels inside the
        // shape, its coverage comes out exactly 1 and alpha 0. An ellipse
        // is at least (1 - 0.7072) of its smaller half size deep within the
        // middle half of its box.
        float ax = 0, ay = 0;
        bool deep = false;
        if (hole.shape == DrawHole::Shape::Ellipse) {
            deep = 0.29f * std::min(hole.hw, hole.hh) >= hole.feather + 1.0f;
            ax = 0.5f * hole.hw;
            ay = 0.5f * hole.hh;
        } else {
            // Its straight middle across or down (a capsule's body): the
            // rounded corners lie beyond it.
            const float f = hole.feather + 1.0f, r = hole.radius;
            const float acrossX = hole.hw - f, acrossY = std::min(hole.hh - r, hole.hh - f);
            const float downX = std::min(hole.hw - r, hole.hw - f), downY = hole.hh - f;
            const bool across = acrossX * std::max(acrossY, 0.0f) >= downY * std::max(downX, 0.0f);
            ax = across ? acrossX : downX;
            ay = across ? acrossY : downY;
            deep = ax > 0 && ay > 0;
        }
        if (deep) {
            hole.inner = {FirstCentreAtOrAfter(hole.cx - ax), FirstCentreAtOrAfter(hole.cy - ay), FirstCentreAtOrAfter(hole.cx + ax),
                          FirstCentreAtOrAfter(hole.cy + ay)};
        }
        if (!hole.box.Empty()) out.holes.push_back(hole);
    }
    s.holes = out.holes;
    static std::atomic<std::uint64_t> serials{0};
    s.serial = ++serials;
    return true;
}

// Whether every texel of columns [x0, x1) and rows [y0, y1) is opaque;
// kept for a few blocks, as a picture stays the same over many frames.
bool OpaqueBlock(const Texture& texture, int x0, int y0, int x1, int y1) {
    struct Known {
        std::uint64_t generation = 0;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool opaque = false;
    };
    constexpr int kKnown = 64;
    thread_local Known known[kKnown];
    thread_local int next = 0;
    const std::uint64_t generation = texture.Generation();
    for (const Known& k : known) {
        if (k.generation == generation && k.x0 == x0 && k.y0 == y0 && k.x1 == x1 && k.y1 == y1) return k.opaque;
    }
    // A picture opaque all over (a background) is opaque in every block.
    const int w = texture.Width(), h = texture.Height();
    if (x0 != 0 || y0 != 0 || x1 != w || y1 != h) {
        if (OpaqueBlock(texture, 0, 0, w, h)) return true;
    }
    bool opaque = true;
    const Color32* texels = texture.Pixels().data();
    for (int y = y0; opaque && y < y1; ++y) {
        const Color32* row = texels + static_cast<std::size_t>(y) * texture.Width();
        for (int x = x0; x < x1; ++x) {
            if (row[x].a != 255) {
                opaque = false;
                break;
            }
        }
    }
    known[next] = {generation, x0, y0, x1, y1, opaque};
    next = (next + 1) % kKnown;
    return opaque;
}

// The texel columns a bilinear fetch reads for u in [lo, hi], with a
// texel to spare on each side.
void TexelSpan(float lo, float hi, int size, int& first, int& end) {
    first = std::clamp(static_cast<int>(std::floor(Clamp01(lo) * static_cast<float>(size) - 0.5f)) - 1, 0, size - 1);
    end = std::clamp(static_cast<int>(std::floor(Clamp01(hi) * static_cast<float>(size) - 0.5f)) + 3, 1, size);
}

// The pixels of upright rectangles in the command that come out the same
// whatever is under them: opaque fills, and copies of opaque texels, plain
// or tinted at full alpha. Only pixel centres well inside each rectangle
// count.
void FindCovers(const PreparedCommand& p, std::uint32_t index, std::vector<std::pair<std::uint32_t, PixelBox>>& covers) {
    const DrawCommand& c = *p.command;
    const CommandState& s = p.state;
    if (!s.holes.empty() || s.blend != BlendMode::Alpha || (s.texels != nullptr && s.texels == s.target)) return;
    const bool copy = s.texels != nullptr && !s.alphaTexture && !s.grey;
    if (s.texels != nullptr && !copy) return;
    const auto& v = c.vertices;
    const auto& idx = c.indices;
    for (std::size_t q = 0; q + 6 <= idx.size(); q += 6) {
        std::uint32_t corner[4];
        int used[4] = {0, 0, 0, 0}, unique = 0;
        bool ok = true;
        for (std::size_t k = q; ok && k < q + 6; ++k) {
            if (idx[k] >= v.size()) {
                ok = false;
                break;
            }
            int at = 0;
            while (at < unique && corner[at] != idx[k]) ++at;
            if (at == unique) {
                if (unique == 4) ok = false;
                else corner[unique++] = idx[k];
            }
            if (ok) ++used[at];
        }
        if (!ok || unique != 4) continue;
        // Two triangles split along a diagonal: its two corners used twice.
        int shared[2], twice = 0;
        for (int k = 0; k < 4; ++k) {
            if (used[k] == 2 && twice < 2) shared[twice++] = k;
        }
        if (twice != 2) continue;
        const DrawVertex* w[4];
        for (int k = 0; k < 4; ++k) w[k] = &v[corner[k]];
        float xmin = w[0]->position.x, xmax = xmin, ymin = w[0]->position.y, ymax = ymin;
        for (const DrawVertex* d : w) {
            ok = ok && Finite(*d) && d->color == w[0]->color;
            xmin = std::min(xmin, d->position.x);
            xmax = std::max(xmax, d->position.x);
            ymin = std::min(ymin, d->position.y);
            ymax = std::max(ymax, d->position.y);
        }
        if (!ok || !(xmin < xmax) || !(ymin < ymax)) continue;
        int corners[4] = {0, 0, 0, 0};
        for (const DrawVertex* d : w) {
            const bool right = d->position.x == xmax, bottom = d->position.y == ymax;
            if (!(right || d->position.x == xmin) || !(bottom || d->position.y == ymin)) ok = false;
            ++corners[(right ? 1 : 0) + (bottom ? 2 : 0)];
        }
        if (!ok || corners[0] != 1 || corners[1] != 1 || corners[2] != 1 || corners[3] != 1) continue;
        const Vector2 a = w[shared[0]]->position, b = w[shared[1]]->position;
        if (a.x == b.x || a.y == b.y) continue;
        const Color& col = w[0]->color;
        if (copy) {
            // Tinted at full alpha, an opaque texel hides what is under it too.
            if (!(col.a >= 1.0f) || !(255 * kInv255 == 1.0f)) continue;
            // u follows x alone and v follows y alone.
            for (const DrawVertex* d : w) {
                for (const DrawVertex* e : w) {
                    if (d->position.x == e->position.x && d->uv.x != e->uv.x) ok = false;
                    if (d->position.y == e->position.y && d->uv.y != e->uv.y) ok = false;
                }
            }
            if (!ok) continue;
        } else if (!(col.a >= 1.0f)) {
            continue;
        }
        PixelBox box{static_cast<int>(std::ceil(xmin - 0.25f)), static_cast<int>(std::ceil(ymin - 0.25f)),
                     static_cast<int>(std::floor(xmax - 0.75f)) + 1, static_cast<int>(std::floor(ymax - 0.75f)) + 1};
        box = Intersect(box, p.box);
        if (box.Empty() || static_cast<long>(box.x1 - box.x0) * (box.y1 - box.y0) < 1024) continue;
        if (copy) {
            float umin = w[0]->uv.x, umax = umin, vmin = w[0]->uv.y, vmax = vmin;
            for (const DrawVertex* d : w) {
                umin = std::min(umin, d->uv.x);
                umax = std::max(umax, d->uv.x);
                vmin = std::min(vmin, d->uv.y);
                vmax = std::max(vmax, d->uv.y);
            }
            int tx0, tx1, ty0, ty1;
            TexelSpan(umin, umax, s.texWidth, tx0, tx1);
            TexelSpan(vmin, vmax, s.texHeight, ty0, ty1);
            if (!OpaqueBlock(*c.texture, tx0, ty0, tx1, ty1)) continue;
        }
        covers.push_back({index, box});
    }
}

// Draws the command's triangles into the rows [y0, y1) of its box.
void DrawRows(const PreparedCommand& p, int y0, int y1, std::span<const PixelBox> covers = {}) {
    CommandState s = p.state;
    s.clip.y0 = std::max(s.clip.y0, y0);
    s.clip.y1 = std::min(s.clip.y1, y1);
    if (s.clip.Empty()) return;
    const auto& vertices = p.command->vertices;
    const auto& indices = p.command->indices;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() || indices[i + 2] >= vertices.size()) continue;
        const DrawVertex& a = vertices[indices[i]];
        const DrawVertex& b = vertices[indices[i + 1]];
        const DrawVertex& c = vertices[indices[i + 2]];
        // Most triangles of a band's commands lie in other bands.
        float top = std::min({a.position.y, b.position.y, c.position.y});
        float bottom = std::max({a.position.y, b.position.y, c.position.y});
        if (top > static_cast<float>(s.clip.y1) + 1.0f || bottom < static_cast<float>(s.clip.y0) - 1.0f) continue;
        if (!Finite(a) || !Finite(b) || !Finite(c)) continue;
        DrawTriangle(s, &a, &b, &c, covers);
    }
}

// A command as drawn once, to tell whether a later one draws the same.
struct KeptCommand {
    const Texture* texture = nullptr;
    std::uint64_t generation = 0;
    std::vector<DrawVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<DrawHole> holes;
    bool clip = false;
    Rect clipRect;
    bool grey = false, alphaTexture = false;
    BlendMode blend = BlendMode::Alpha;
};

bool SameBytes(const void* a, const void* b, std::size_t n) { return n == 0 || std::memcmp(a, b, n) == 0; }

bool Same(const KeptCommand& k, const DrawCommand& c) {
    return k.texture == c.texture.get() && (c.texture == nullptr || k.generation == c.texture->Generation()) && k.clip == c.clip &&
           (!c.clip || SameBytes(&k.clipRect, &c.clipRect, sizeof(Rect))) && k.grey == c.grey && k.alphaTexture == c.alphaTexture &&
           k.blend == c.blend && k.vertices.size() == c.vertices.size() && k.indices.size() == c.indices.size() &&
           k.holes.size() == c.holes.size() && SameBytes(k.vertices.data(), c.vertices.data(), c.vertices.size() * sizeof(DrawVertex)) &&
           SameBytes(k.indices.data(), c.indices.data(), c.indices.size() * sizeof(std::uint32_t)) &&
           SameBytes(k.holes.data(), c.holes.data(), c.holes.size() * sizeof(DrawHole));
}

void Take(KeptCommand& k, const DrawCommand& c) {
    k.texture = c.texture.get();
    k.generation = c.texture ? c.texture->Generation() : 0;
    k.vertices = c.vertices;
    k.indices = c.indices;
    k.holes = c.holes;
    k.clip = c.clip;
    k.clipRect = c.clipRect;
    k.grey = c.grey;
    k.alphaTexture = c.alphaTexture;
    k.blend = c.blend;
}

// A picture that fills most of the target, drawn plainly from opaque
// texels (a screen's background), gives pixels that do not depend on what
// is under them: once it has been drawn unchanged twice, its pixels are
// kept whole and later draws copy them. When it is the first command and
// hides the whole target, the commands after it that stay the same while
// later ones change (a board under a moving finger) are kept drawn over it
// too, and not drawn again.
//
// The pixels are drawn by bands of rows as draws read them, and a band no
// draw has read for a while gives its memory back: while a finger moves
// over a board, only the board's rows are drawn again, and the rest of a
// frame's worth of pixels need not stay resident.
constexpr int kKeptBandRows = 32;
// Uses of the picture (about one a frame) before an unread band is given back.
constexpr std::uint32_t kKeptBandIdleUses = 600;

// Memory for kept pixels, mapped untouched: pages no band was drawn into
// take no memory.
class KeptPixels {
public:
    KeptPixels() = default;
    KeptPixels(const KeptPixels&) = delete;
    KeptPixels& operator=(const KeptPixels&) = delete;
    KeptPixels(KeptPixels&& other) noexcept : data_(std::exchange(other.data_, nullptr)), count_(std::exchange(other.count_, 0)) {}
    KeptPixels& operator=(KeptPixels&& other) noexcept {
        if (this != &other) {
            Free();
            data_ = std::exchange(other.data_, nullptr);
            count_ = std::exchange(other.count_, 0);
        }
        return *this;
    }
    ~KeptPixels() { Free(); }

    // Room for `count` pixels; what they hold is left to the caller.
    void Resize(std::size_t count) {
        if (count == count_) return;
        Free();
        if (count == 0) return;
        void* memory = ::mmap(nullptr, count * sizeof(Color32), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED) throw std::bad_alloc();
        data_ = static_cast<Color32*>(memory);
        count_ = count;
    }
    Color32* Data() const { return data_; }
    // Gives back the whole pages among pixels [first, first + count).
    void Forget(std::size_t first, std::size_t count) {
        const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
        auto begin = reinterpret_cast<std::uintptr_t>(data_ + first), end = reinterpret_cast<std::uintptr_t>(data_ + first + count);
        begin = (begin + page - 1) / page * page;
        end = end / page * page;
        if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
    }

private:
    void Free() {
        if (data_ != nullptr) ::munmap(data_, count_ * sizeof(Color32));
        data_ = nullptr;
        count_ = 0;
    }

    Color32* data_ = nullptr;
    std::size_t count_ = 0;
};

struct ExpandedPicture {
    KeptCommand picture;
    int width = 0, height = 0;
    bool built = false;
    bool hidesAll = false;                  // paints every pixel of the target
    KeptPixels pixels;                      // width x height; only the command's own pixels hold anything
    enum Band : std::uint8_t { Untouched, Stale, Drawn };
    std::vector<Band> bands;                // each band of kKeptBandRows rows: untouched holds no memory
    std::vector<std::uint32_t> bandRead;    // the use that last read it
    std::uint32_t uses = 0;
    std::vector<KeptCommand> layers;        // the commands after it drawn into the pixels
    std::vector<KeptCommand> previous;      // the last other list's commands after the picture
    std::size_t previousCount = 0;          // how many commands that list had
    std::size_t common = 0;                 // commands after the picture the last two lists shared
    int steady = 0;                         // lists in a row that shared that many with the one before
    int idle = 0;                           // draws in a row that had no use for it

    // Gives the memory back: the screen that drew the picture is gone.
    void Release() { *this = ExpandedPicture{}; }
};

// One kept picture for the process (a frame's worth of pixels), used by
// one draw at a time; a draw that finds it in use keeps nothing.
ExpandedPicture& KeptPicture() {
    static ExpandedPicture kept;
    return kept;
}
std::mutex& KeptPictureMutex() {
    static std::mutex mutex;
    return mutex;
}
// Draws (about frames) without a use for the kept picture before its
// memory goes.
constexpr int kKeptPictureIdleDraws = 300;

// Commands are kept as layers only while copying them is cheap beside
// drawing them.
constexpr std::size_t kMaxLayers = 64;
constexpr std::size_t kMaxLayerVertices = 1024;

bool Layerable(const DrawCommand& c, const Color32* target) {
    return c.vertices.size() <= kMaxLayerVertices && !(c.texture && c.texture->Pixels().data() == target);
}

// Kept pixels for `p`, with the number of commands after it (in `list`)
// that they hold and that need no drawing; -1: nothing kept.
int Expand(PreparedCommand& p, Texture& target, const DrawList& list, ExpandedPicture* keptPicture) {
    if (keptPicture == nullptr) return -1;
    const DrawCommand& c = *p.command;
    const CommandState& s = p.state;
    const int width = target.Width(), height = target.Height();
    if (s.texels == nullptr || s.texels == s.target || s.alphaTexture || s.grey || s.blend != BlendMode::Alpha || !c.holes.empty()) return -1;
    const PixelBox whole = Intersect(ClipBox(c, width, height), VertexBox(c));
    if (whole.Empty() || static_cast<long>(whole.x1 - whole.x0) * (whole.y1 - whole.y0) * 2 < static_cast<long>(width) * height) return -1;
    for (const DrawVertex& v : c.vertices) {
        if (!(v.color.r == 1.0f && v.color.g == 1.0f && v.color.b == 1.0f && v.color.a == 1.0f)) return -1;
    }
    ExpandedPicture& kept = *keptPicture;
    if (!(kept.width == width && kept.height == height && Same(kept.picture, c))) {
        Take(kept.picture, c);
        kept.width = width;
        kept.height = height;
        kept.built = false;
        kept.layers.clear();
        kept.previous.clear();
        kept.previousCount = 0;
        kept.common = 0;
        kept.steady = 0;
        kept.idle = 0;
        return -1;
    }
    kept.idle = 0;
    const auto& commands = list.Commands();
    const bool first = !commands.empty() && p.command == commands.data();
    std::size_t layers = 0;  // what the pixels are to hold
    if (kept.built && first && kept.hidesAll) {
        // How many commands after the picture this list shares with the
        // last other one; the same list again (another area of one frame)
        // tells nothing new.
        std::size_t shared = 0;
        while (shared < kept.previous.size() && shared + 1 < commands.size() && Same(kept.previous[shared], commands[shared + 1])) ++shared;
        if (!(shared == kept.previous.size() && commands.size() == kept.previousCount)) {
            kept.steady = shared == kept.common ? kept.steady + 1 : 0;
            kept.common = shared;
            kept.previousCount = commands.size();
            const std::size_t n = std::min(commands.size() - 1, kMaxLayers);
            kept.previous.resize(n);
            std::size_t taken = 0;
            while (taken < n && Layerable(commands[taken + 1], s.target)) {
                Take(kept.previous[taken], commands[taken + 1]);
                ++taken;
            }
            kept.previous.resize(taken);
        }
        std::size_t valid = 0;
        while (valid < kept.layers.size() && valid + 1 < commands.size() && Same(kept.layers[valid], commands[valid + 1])) ++valid;
        layers = valid;
        // Twice in a row the lists kept more the same: keep that much.
        if (valid == kept.layers.size() && kept.steady >= 1 && kept.common > valid) layers = std::min(kept.common, kept.previous.size());
    }
    if (!kept.built || layers != kept.layers.size()) {
        // Every texel opaque: every pixel drawn is its texel, whatever was there.
        if (!OpaqueBlock(*c.texture, 0, 0, s.texWidth, s.texHeight)) return -1;
        kept.pixels.Resize(static_cast<std::size_t>(width) * height);
        if (!kept.built) kept.hidesAll = first && Rasterizer::Covers(c, {0, 0, width, height}, target);
        kept.built = true;
        kept.layers.resize(layers);
        for (std::size_t i = 0; i < layers; ++i) Take(kept.layers[i], commands[i + 1]);
        const auto bands = static_cast<std::size_t>((height + kKeptBandRows - 1) / kKeptBandRows);
        if (kept.bands.size() != bands) {
            kept.bands.assign(bands, ExpandedPicture::Untouched);
            kept.bandRead.assign(bands, kept.uses);
        }
        for (auto& band : kept.bands) band = band == ExpandedPicture::Untouched ? band : ExpandedPicture::Stale;
    }
    // The bands this draw reads, drawn now where they are not yet: the
    // picture, then the commands kept over it, as a whole draw gives them.
    ++kept.uses;
    for (int b = p.box.y0 / kKeptBandRows; b <= (p.box.y1 - 1) / kKeptBandRows; ++b) {
        const auto band = static_cast<std::size_t>(b);
        kept.bandRead[band] = kept.uses;
        if (kept.bands[band] == ExpandedPicture::Drawn) continue;
        const int y0 = b * kKeptBandRows, y1 = std::min(height, y0 + kKeptBandRows);
        PreparedCommand picture = p;
        picture.box = whole;
        picture.state.clip = whole;
        picture.state.target = kept.pixels.Data();
        picture.state.expanded = nullptr;
        DrawRows(picture, y0, y1);
        const PixelBox rows{0, y0, width, y1};
        for (std::size_t i = 0; i < kept.layers.size(); ++i) {
            PreparedCommand drawn;
            if (Prepare(commands[i + 1], kept.pixels.Data(), width, height, rows, drawn)) DrawRows(drawn, drawn.box.y0, drawn.box.y1);
        }
        kept.bands[band] = ExpandedPicture::Drawn;
    }
    if (kept.uses % 64 == 0) {
        for (std::size_t band = 0; band < kept.bands.size(); ++band) {
            if (kept.bands[band] == ExpandedPicture::Untouched || kept.uses - kept.bandRead[band] < kKeptBandIdleUses) continue;
            const std::size_t first = band * kKeptBandRows * static_cast<std::size_t>(width);
            const std::size_t rows = static_cast<std::size_t>(std::min(kKeptBandRows, height - static_cast<int>(band) * kKeptBandRows));
            kept.pixels.Forget(first, rows * static_cast<std::size_t>(width));
            kept.bands[band] = ExpandedPicture::Untouched;
        }
    }
    p.state.expanded = kept.pixels.Data();
    return static_cast<int>(kept.layers.size());
}

// A face that hides most of the target late in the list (a debug window
// over the game): the pixels inside it depend only on it and on the
// commands after it that reach there. When two different lists in a row
// share those while what lies under the face changes, they are drawn once
// into kept pixels, and later draws copy them there instead.
struct KeptFace {
    KeptCommand face;
    std::size_t index = 0;          // the face's place in its list
    PixelBox box;                   // the pixels it paints whatever is under them
    std::vector<KeptCommand> over;  // the commands after it that reach the box
    int width = 0, height = 0;
    std::uint64_t revision = 0;     // of the list they were taken from
    bool built = false;
    std::vector<Color32> pixels;    // width x height; only the box holds anything
    int idle = 0;                   // draws in a row that had no use for it

    void Release() { *this = KeptFace{}; }
};

KeptFace& TheKeptFace() {
    static KeptFace kept;
    return kept;
}
std::mutex& KeptFaceMutex() {
    static std::mutex mutex;
    return mutex;
}

bool Reaches(const DrawCommand& c, const PixelBox& box, int width, int height) {
    return !Intersect(Intersect(ClipBox(c, width, height), VertexBox(c)), box).Empty();
}

// Whether `list` has the kept face in its place with the same commands over
// it, none of which reads `target`.
bool FaceStands(const KeptFace& k, const DrawList& list, const Color32* target) {
    const auto& commands = list.Commands();
    if (k.index >= commands.size() || !Same(k.face, commands[k.index])) return false;
    std::size_t at = 0;
    for (std::size_t i = k.index + 1; i < commands.size(); ++i) {
        const DrawCommand& c = commands[i];
        if (!Reaches(c, k.box, k.width, k.height)) continue;
        if (at == k.over.size() || !Same(k.over[at], c) || (c.texture && c.texture->Pixels().data() == target)) return false;
        ++at;
    }
    return at == k.over.size();
}

void TakeFace(KeptFace& k, const DrawList& list, std::size_t index, const PixelBox& box, int width, int height) {
    const auto& commands = list.Commands();
    Take(k.face, commands[index]);
    k.index = index;
    k.box = box;
    k.width = width;
    k.height = height;
    k.revision = list.Revision();
    k.built = false;
    std::size_t at = 0;
    for (std::size_t i = index + 1; i < commands.size(); ++i) {
        if (!Reaches(commands[i], box, width, height)) continue;
        if (at == k.over.size()) k.over.emplace_back();
        Take(k.over[at++], commands[i]);
    }
    k.over.resize(at);
}

void BuildFace(KeptFace& k, const DrawList& list) {
    const int width = k.width;
    k.pixels.resize(static_cast<std::size_t>(width) * k.height);
    // Opaque under the face, as a screen is: the face paints over it all.
    for (int y = k.box.y0; y < k.box.y1; ++y) {
        Texture::FillPixels(k.pixels.data() + static_cast<std::size_t>(y) * width + k.box.x0, static_cast<std::size_t>(k.box.x1 - k.box.x0),
                            Color32{0, 0, 0, 255});
    }
    const auto& commands = list.Commands();
    for (std::size_t i = k.index; i < commands.size(); ++i) {
        PreparedCommand p;
        if (Prepare(commands[i], k.pixels.data(), width, k.height, k.box, p)) DrawRows(p, p.box.y0, p.box.y1);
    }
    k.built = true;
}

// The kept face this draw copies, if any; `covers` are the draw's own.
KeptFace* UseFace(const DrawList& list, const Texture& target, const PixelBox& area, const std::vector<PreparedCommand>& prepared,
                  const std::vector<std::pair<std::uint32_t, PixelBox>>& covers) {
    KeptFace& k = TheKeptFace();
    const int width = target.Width(), height = target.Height();
    const Color32* pixels = target.Pixels().data();
    bool stands = k.width == width && k.height == height && FaceStands(k, list, pixels);
    // Only a whole draw sees a face whole.
    if (!(stands && k.built) && area.x0 == 0 && area.y0 == 0 && area.x1 == width && area.y1 == height) {
        const std::pair<std::uint32_t, PixelBox>* found = nullptr;
        for (const auto& cover : covers) {
            const PixelBox& b = cover.second;
            if (static_cast<long>(b.x1 - b.x0) * (b.y1 - b.y0) * 2 >= static_cast<long>(width) * height) found = &cover;
        }
        if (found) {
            const auto index = static_cast<std::size_t>(prepared[found->first].command - list.Commands().data());
            const PixelBox& b = found->second;
            const bool same = stands && k.index == index && k.box.x0 == b.x0 && k.box.y0 == b.y0 && k.box.x1 == b.x1 && k.box.y1 == b.y1;
            if (same && k.revision != list.Revision()) {
                BuildFace(k, list);
            } else if (!same) {
                TakeFace(k, list, index, b, width, height);
                stands = FaceStands(k, list, pixels);
            }
        }
    }
    if (stands && k.built) {
        k.idle = 0;
        return &k;
    }
    // A face kept for a screen no longer drawn gives its memory back.
    if (k.idle++ > kKeptPictureIdleDraws) k.Release();
    return nullptr;
}

// Helper threads that live as long as the process: a draw hands them its
// bands instead of starting threads of its own. One draw at a time.
class WorkerPool {
public:
    static WorkerPool& Instance() {
        static WorkerPool pool;
        return pool;
    }

    // Runs work(0 .. count - 1) on the caller and up to `helpers` helpers,
    // each index once, and returns when all are done.
    void Run(int count, int helpers, const std::function<void(int)>& work) {
        std::lock_guard<std::mutex> one(runMutex_);
        helpers = std::min(helpers, count - 1);
        if (helpers <= 0) {
            for (int i = 0; i < count; ++i) work(i);
            return;
        }
        {
            std::unique_lock<std::mutex> lock(mutex_);
            while (static_cast<int>(threads_.size()) < helpers) {
                threads_.emplace_back([this, id = static_cast<int>(threads_.size())] { Loop(id); });
            }
            work_ = &work;
            count_ = count;
            next_ = 0;
            active_ = helpers;
            running_ = helpers;
            ++job_;
        }
        wake_.notify_all();
        Take(work);
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [this] { return running_ == 0; });
        work_ = nullptr;
    }

    ~WorkerPool() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        for (auto& t : threads_) t.join();
    }

private:
    void Take(const std::function<void(int)>& work) {
        for (;;) {
            int i;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (next_ >= count_) return;
                i = next_++;
            }
            work(i);
        }
    }

    void Loop(int id) {
        std::uint64_t seen = 0;
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stop_ || (job_ != seen && id < active_); });
            if (stop_) return;
            seen = job_;
            const auto* work = work_;
            lock.unlock();
            Take(*work);
            lock.lock();
            if (--running_ == 0) done_.notify_one();
        }
    }

    std::mutex runMutex_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::vector<std::thread> threads_;
    const std::function<void(int)>* work_ = nullptr;
    int count_ = 0, next_ = 0, active_ = 0, running_ = 0;
    std::uint64_t job_ = 0;
    bool stop_ = false;
};

constexpr int kBandRows = 32;
// Below this many pixels a draw is not worth waking a helper.
constexpr long kThreadedPixels = 128 * 1024;

void DrawArea(const DrawList& list, Texture& target, const PixelRect& wanted, int threads) {
    if (target.Width() == 0 || target.Height() == 0) return;
    const PixelBox area = Intersect({wanted.x0, wanted.y0, wanted.x1, wanted.y1}, {0, 0, target.Width(), target.Height()});
    if (area.Empty()) return;

    thread_local std::vector<PreparedCommand> prepared;
    // Written through only once a command is to draw (which counts as a change).
    auto* pixels = const_cast<Color32*>(target.Pixels().data());
    const auto& commands = list.Commands();
    if (prepared.size() < commands.size()) prepared.resize(commands.size());
    std::size_t n = 0;
    for (const DrawCommand& command : commands) {
        if (Prepare(command, pixels, target.Width(), target.Height(), area, prepared[n])) ++n;
    }
    if (n == 0) return;
    target.MutablePixels();
    std::unique_lock<std::mutex> keptLock(KeptPictureMutex(), std::try_to_lock);
    ExpandedPicture* keptPicture = keptLock.owns_lock() ? &KeptPicture() : nullptr;
    for (std::size_t i = 0; i < n; ++i) {
        const int layers = Expand(prepared[i], target, list, keptPicture);
        if (layers <= 0) continue;
        // Those commands are in the kept pixels already.
        const DrawCommand* first = prepared[i].command + 1;
        const DrawCommand* end = first + layers;
        std::size_t k = i + 1;
        for (std::size_t j = i + 1; j < n; ++j) {
            if (prepared[j].command >= first && prepared[j].command < end) continue;
            if (k != j) std::swap(prepared[k], prepared[j]);
            ++k;
        }
        n = k;
    }
    // A picture kept for a screen no longer drawn gives its memory back.
    if (keptPicture != nullptr && keptPicture->idle++ > kKeptPictureIdleDraws) keptPicture->Release();

    const int bands = (area.y1 - area.y0 + kBandRows - 1) / kBandRows;
    // Each band's commands in list order, found from each command's rows.
    thread_local std::vector<std::vector<std::uint32_t>> bins;
    if (static_cast<int>(bins.size()) < bands) bins.resize(static_cast<std::size_t>(bands));
    for (int b = 0; b < bands; ++b) bins[static_cast<std::size_t>(b)].clear();
    for (std::size_t i = 0; i < n; ++i) {
        const PixelBox& box = prepared[i].box;
        const int first = (box.y0 - area.y0) / kBandRows, last = (box.y1 - 1 - area.y0) / kBandRows;
        for (int b = first; b <= last; ++b) bins[static_cast<std::size_t>(b)].push_back(static_cast<std::uint32_t>(i));
    }
    // What later commands paint over, for the commands under them.
    thread_local std::vector<std::pair<std::uint32_t, PixelBox>> covers;
    covers.clear();
    for (std::size_t j = 1; j < n; ++j) {
        const std::size_t before = covers.size();
        FindCovers(prepared[j], static_cast<std::uint32_t>(j), covers);
        // Useful only over an earlier command.
        for (std::size_t k = before; k < covers.size();) {
            bool under = false;
            for (std::size_t i = 0; i < j && !under; ++i) under = !Intersect(prepared[i].box, covers[k].second).Empty();
            if (under) ++k;
            else covers.erase(covers.begin() + static_cast<std::ptrdiff_t>(k));
        }
    }
    std::unique_lock<std::mutex> faceLock(KeptFaceMutex(), std::try_to_lock);
    const KeptFace* face = faceLock.owns_lock() ? UseFace(list, target, area, prepared, covers) : nullptr;
    const PixelBox faceBox = face ? Intersect(face->box, area) : PixelBox{};
    const auto& ready = prepared;
    const auto& binned = bins;
    const auto& painted = covers;
    auto drawBand = [&](int b) {
        const int y0 = area.y0 + b * kBandRows, y1 = std::min(area.y1, y0 + kBandRows);
        // The covers reaching the band, in list order, at most kMaxCovers
        // for any one command.
        std::uint32_t owner[64];
        PixelBox box[64];
        int count = 0;
        for (const auto& [command, cover] : painted) {
            if (cover.y1 <= y0 || cover.y0 >= y1 || count == 64) continue;
            owner[count] = command;
            box[count++] = cover;
        }
        int from = 0;
        const int faceY0 = std::max(y0, faceBox.y0), faceY1 = std::min(y1, faceBox.y1);
        for (std::uint32_t i : binned[static_cast<std::size_t>(b)]) {
            while (from < count && owner[from] <= i) ++from;
            if (faceY0 < faceY1) {
                // The kept face's pixels go in last: nothing is drawn there.
                const PixelBox& at = ready[i].box;
                if (at.x0 >= faceBox.x0 && at.x1 <= faceBox.x1 && std::max(at.y0, y0) >= faceY0 && std::min(at.y1, y1) <= faceY1) continue;
                PixelBox cut[kMaxCovers];
                cut[0] = faceBox;
                const int end = std::min(count, from + kMaxCovers - 1);
                std::copy(box + from, box + end, cut + 1);
                DrawRows(ready[i], y0, y1, std::span<const PixelBox>(cut, cut + 1 + (end - from)));
                continue;
            }
            const int end = std::min(count, from + kMaxCovers);
            DrawRows(ready[i], y0, y1, std::span<const PixelBox>(box + from, box + end));
        }
        const int width = target.Width();
        for (int y = faceY0; y < faceY1; ++y) {
            const std::size_t at = static_cast<std::size_t>(y) * width + faceBox.x0;
            std::memcpy(pixels + at, face->pixels.data() + at, static_cast<std::size_t>(faceBox.x1 - faceBox.x0) * sizeof(Color32));
        }
    };
    int workers = threads > 0 ? threads : (static_cast<long>(area.x1 - area.x0) * (area.y1 - area.y0) >= kThreadedPixels ? Rasterizer::DefaultThreads() : 1);
    WorkerPool::Instance().Run(bands, std::min(workers, 16) - 1, drawBand);
}

}  // namespace

void Rasterizer::Draw(const DrawList& list, Texture& target, int threads) {
    DrawArea(list, target, {0, 0, target.Width(), target.Height()}, threads);
}

void Rasterizer::Draw(const DrawList& list, Texture& target, const PixelRect& area, int threads) {
    DrawArea(list, target, area, threads);
}

void Rasterizer::Draw(const DrawCommand& command, Texture& target) {
    PreparedCommand p;
    if (!Prepare(command, target.MutablePixels().data(), target.Width(), target.Height(), {0, 0, target.Width(), target.Height()}, p)) return;
    DrawRows(p, p.box.y0, p.box.y1);
}

Rasterizer::Simd Rasterizer::BestSimd() {
#if defined(__SSE2__)
    return Cpu::HasAvx2() ? Simd::Avx2 : Simd::Sse2;
#else
    return Simd::Scalar;
#endif
}

Rasterizer::Simd Rasterizer::CurrentSimd() { return static_cast<Simd>(SimdLevel().load()); }

void Rasterizer::UseSimd(Simd level) { SimdLevel().store(std::min(static_cast<int>(level), static_cast<int>(BestSimd()))); }

int Rasterizer::DefaultThreads() {
    // The processors the process may use, not all the machine has: helpers
    // sharing one core only take turns with the caller.
    static const int threads = std::clamp(Cpu::UsableCores(), 1, 4);
    return threads;
}

bool Rasterizer::Covers(const DrawCommand& command, const PixelRect& area, const Texture& target) {
    // Only compared, never written through.
    return CoversArea(command, area, const_cast<Color32*>(target.Pixels().data()), target.Width(), target.Height());
}

bool Rasterizer::Covers(const DrawCommand& command, const PixelRect& area, int width, int height) {
    return CoversArea(command, area, nullptr, width, height);
}

namespace {

bool CoversArea(const DrawCommand& command, const PixelRect& area, Color32* pixels, int width, int height) {
    if (area.Empty()) return false;
    PreparedCommand p;
    const PixelBox box{area.x0, area.y0, area.x1, area.y1};
    if (!Prepare(command, pixels, width, height, box, p)) return false;
    std::vector<std::pair<std::uint32_t, PixelBox>> covers;
    FindCovers(p, 0, covers);
    for (const auto& [index, c] : covers) {
        if (c.x0 <= area.x0 && c.y0 <= area.y0 && c.x1 >= area.x1 && c.y1 >= area.y1) return true;
    }
    return false;
}

}  // namespace

PixelRect Rasterizer::Bounds(const DrawCommand& command, int width, int height) {
    PixelBox box = Intersect(ClipBox(command, width, height), VertexBox(command));
    if (box.Empty()) return {};
    return {box.x0, box.y0, box.x1, box.y1};
}

}  // namespace engine
