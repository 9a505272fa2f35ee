#pragma once
#include "engine/render/DrawList.h"
#include "engine/render/PixelRect.h"
#include "engine/render/Texture.h"

namespace engine {

// The software rasteriser every back end draws with, so a window, a
// headless run and a render target give the same pixels.
//
// Pixels are sampled at their centres (x + 0.5, y + 0.5). Vertices snap to
// 1/256 pixel; a triangle covers a pixel whose centre lies inside it, or
// on a top or left edge (the top-left rule), so triangles sharing an edge
// never both draw a pixel of it and leave no gap between them. A clip
// rectangle keeps the pixels whose centres lie in [x, x + w) x [y, y + h).
//
// Colour: texel (bilinear, clamped at the edges; no texture reads white)
// times vertex colour; with alphaTexture the texel's alpha is coverage and
// the colour comes from the vertices alone. Then grey (luma 0.299, 0.587,
// 0.114), then holes: inside each hole alpha is multiplied by 1 - coverage,
// where coverage rises from 0 on the hole's outline to 1 at `feather`
// pixels inside it (so a hole never reaches past its rectangle). Alpha
// blending is straight-alpha "over"; additive adds the source times its
// alpha to the destination, both taken premultiplied, alpha saturating.
//
// Triangles with a vertex further than MaxCoordinate pixels from the
// origin, or with a non-finite attribute, are skipped; so are indices
// that name no vertex. Output depends only on the inputs.
class Rasterizer {
public:
    static constexpr float MaxCoordinate = 1048576.0f;

    // Draws every command in order. Large targets are cut into bands of rows
    // that a pool of `threads` threads (0: DefaultThreads()) shares out;
    // each band draws only the commands that reach it. The pixels are the
    // same for any number.
    static void Draw(const DrawList& list, Texture& target, int threads = 0);
    // The same, touching only the pixels of `area`: what it draws there is
    // exactly what a whole draw would.
    static void Draw(const DrawList& list, Texture& target, const PixelRect& area, int threads = 0);
    static void Draw(const DrawCommand& command, Texture& target);
    static int DefaultThreads();

    // The vector instructions spans are drawn with: SSE2, which every
    // x86-64 has, or AVX2, taken where the processor has it. Every level
    // gives the same pixels.
    enum class Simd { Scalar, Sse2, Avx2 };
    static Simd BestSimd();
    static Simd CurrentSimd();
    // At most BestSimd (checks compare the levels).
    static void UseSimd(Simd level);

    // Whether the command paints every pixel of `area` of `target` the same
    // whatever was there before: an opaque fill, or opaque texels copied
    // plainly or tinted at full alpha, over an upright rectangle holding
    // the area.
    static bool Covers(const DrawCommand& command, const PixelRect& area, const Texture& target);
    // The same on a width x height target that is not the command's texture.
    static bool Covers(const DrawCommand& command, const PixelRect& area, int width, int height);

    // The pixels a command can touch on a width x height target: its
    // vertices' box, cut by its clip rectangle and the target. Empty for a
    // command that cannot show (all its vertices fully transparent).
    static PixelRect Bounds(const DrawCommand& command, int width, int height);
};

}  // namespace engine
