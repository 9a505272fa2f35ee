#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace engine::spans {

// The rasteriser's inner loops eight pixels at a time, for processors with
// AVX2 (chosen at run time: call none elsewhere). Each computes exactly
// what the four-at-a-time SSE2 loop beside it computes, the same sums in
// the same order, and returns the index where it stopped; the caller's own
// loops finish from there.

// Blends colours (0..1, alpha clamped) onto opaque pixels, "over" or
// additive: BlendChunk's sums.
int BlendOntoOpaque(bool additive, const float* r, const float* g, const float* b, const float* a, int n, Color32* out);

// Columns x (from `from` to `to`) of a texel row lerped across, u = u0 + du x
// clamped to 0..1 and mapped to 1/256 texels by `scale` (width x 256).
int LerpAcross(const Color32* row, int last, float u0, float du, float scale, int from, int to, Color32* out);

// Texel coordinates in 1/256 texel of pixels x0 .. x0 + n - 1: uv = uv0 +
// duv x clamped to 0..1, then scaled (size x 256), less half a texel.
int TexelCoordinates(float uv0, float duv, float scale, float x0, int n, int* out);

// Pixels lerped between two entries of a column of texels: entry tv >> 8
// (clamped to 0 .. last) towards the next by (tv & 255) / 256.
int LerpAlong(const Color32* column, int last, const int* tv, int n, Color32* out);

// out = a lerped towards b by ty / 256, per channel.
int LerpDown(const Color32* a, const Color32* b, std::uint32_t ty, int n, Color32* out);

// Bilinear fetches at texel coordinates in 1/256 texel, clamped at the edges.
int FetchBilinear(const Color32* texels, int width, int height, const int* tu, const int* tv, int n, Color32* out);

// Texels tinted by a flat colour, "over" opaque pixels; stops at the first
// eight that hold a pixel that is not opaque.
int TintOver(float r, float g, float b, float a, const Color32* texels, int n, Color32* out);

// Texels copied "over" the pixels: opaque ones replace them, others blend
// where every pixel is opaque; stops at the first eight it cannot do so.
int PlaceOver(const Color32* texels, int n, Color32* out);

}  // namespace engine::spans
