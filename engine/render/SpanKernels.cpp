/*
 * Turns runs of colours, coordinates and texels into eight packed pixels per step. Sampling works
 * in whole numbers: a coordinate counts 1/256 texels, so its upper bits pick a texel and its low
 * eight bits weigh the next one, and the coordinates TexelCoordinates writes fit what LerpAlong
 * and FetchBilinear read. Blending goes through floats: Channel unpacks, Quantize rounds back and
 * Pack sets alpha to 255. No state is kept between calls, and pixels past the returned index are
 * left unwritten for the caller.
 */
#include "engine/render/SpanKernels.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
// The attribute enables AVX2 for one function at a time, so the rest of the program can be built
// for processors without it.
#define QM_AVX2 [[gnu::target("avx2")]]
// Helpers need the same target as the functions they are inlined into, or the intrinsics inside
// them would not compile.
#define QM_AVX2_INLINE [[gnu::target("avx2"), gnu::always_inline]] inline

namespace engine::spans {
namespace {

// Multiplying by this rounded reciprocal can differ in the last bit from dividing by 255, so
// exchanging the two could break the exact match with the other loops.
constexpr float kInv255 = 1.0f / 255.0f;

// No fused multiply-adds here: the target is AVX2 alone, so every product
// is rounded before its sum, as in the SSE2 and scalar code.
QM_AVX2_INLINE __m256 Clamp01(__m256 v) { return _mm256_min_ps(_mm256_max_ps(v, _mm256_setzero_ps()), _mm256_set1_ps(1.0f)); }

// Adds a half and truncates, so 0.5 becomes 127.5 + 0.5 = 128 and 1.0 becomes 255. The clamp keeps
// the result within a byte, which Pack relies on, and turns NaN into 0 because max returns its
// second operand then.
QM_AVX2_INLINE __m256i Quantize(__m256 v) {
    return _mm256_cvttps_epi32(_mm256_add_ps(_mm256_mul_ps(Clamp01(v), _mm256_set1_ps(255.0f)), _mm256_set1_ps(0.5f)));
}

// Shifts of 0, 8, 16 and 24 give red, green, blue and alpha. The result is still 0..255; callers
// scale it by kInv255.
QM_AVX2_INLINE __m256 Channel(__m256i v, int shift) {
    return _mm256_cvtepi32_ps(_mm256_and_si256(_mm256_srl_epi32(v, _mm_cvtsi32_si128(shift)), _mm256_set1_epi32(255)));
}

// The channels are not masked, so each must already be 0..255. Red 1, green 2 and blue 3 give
// 0xFF030201; the fixed alpha makes this fit only for results on opaque pixels.
QM_AVX2_INLINE __m256i Pack(__m256i r, __m256i g, __m256i b) {
    return _mm256_or_si256(_mm256_or_si256(r, _mm256_slli_epi32(g, 8)),
                           _mm256_or_si256(_mm256_slli_epi32(b, 16), _mm256_set1_epi32(static_cast<int>(0xFF000000u))));
}

// The byte mask has 32 bits, four per pixel, so it equals -1 only when all eight alphas are 255.
QM_AVX2_INLINE bool AllOpaque(__m256i v) {
    const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    return _mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(v, alpha), alpha)) == -1;
}

// Unaligned access lets a span start at any pixel.
QM_AVX2_INLINE __m256i Load(const Color32* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
QM_AVX2_INLINE void Store(Color32* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }

// (a (256 - f) + b f + 128) >> 8 in 16-bit lanes: never past 16 bits.
QM_AVX2_INLINE __m256i Lerp16(__m256i a, __m256i b, __m256i f) {
    // The two weights add up to 256, so two channels of 255 give 65280, and 65408 with the
    // rounding. Equal inputs come back unchanged whatever the weight.
    const __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(a, _mm256_sub_epi16(_mm256_set1_epi16(256), f)), _mm256_mullo_epi16(b, f));
    // The shift must be a logical one: sums above 32767 would count as negative in an arithmetic
    // shift.
    return _mm256_srli_epi16(_mm256_add_epi16(sum, _mm256_set1_epi16(128)), 8);
}

// Each pixel's weight (eight 32-bit lanes) in its four 16-bit channel
// lanes, for the pixels unpacklo (low) or unpackhi (high) widens.
QM_AVX2_INLINE __m256i Weights(__m256i w, bool high) {
    // Doubling a lane and then copying it into its upper half turns weight 0x40 into four 16-bit
    // lanes of 0x0040. The unpack works within each 128-bit half, as the byte unpack of the pixels
    // does, so weights and pixels stay paired (0, 1, 4, 5 low; 2, 3, 6, 7 high).
    __m256i v = high ? _mm256_unpackhi_epi32(w, w) : _mm256_unpacklo_epi32(w, w);
    return _mm256_or_si256(v, _mm256_slli_epi32(v, 16));
}

// The final pack also works per 128-bit half and so undoes the order of the unpacks without a
// permute. Alpha is lerped like the colour channels.
QM_AVX2_INLINE __m256i LerpPixels(__m256i a, __m256i b, __m256i weights) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i lo = Lerp16(_mm256_unpacklo_epi8(a, zero), _mm256_unpacklo_epi8(b, zero), Weights(weights, false));
    const __m256i hi = Lerp16(_mm256_unpackhi_epi8(a, zero), _mm256_unpackhi_epi8(b, zero), Weights(weights, true));
    return _mm256_packus_epi16(lo, hi);
}

// Indices count pixels, hence the scale of 4 bytes. There is no bounds check, so callers clamp the
// indices first.
QM_AVX2_INLINE __m256i Gather(const Color32* base, __m256i index) {
    return _mm256_i32gather_epi32(reinterpret_cast<const int*>(base), index, 4);
}

}  // namespace

// The alpha already in `out` is never looked at and is written back as 255, so the caller must
// pass only opaque pixels.
QM_AVX2 int BlendOntoOpaque(bool additive, const float* r, const float* g, const float* b, const float* a, int n, Color32* out) {
    const __m256 one = _mm256_set1_ps(1.0f), inv255 = _mm256_set1_ps(kInv255);
    int i = 0;
    // With n = 20 this handles pixels 0 to 15 and returns 16; with n below eight it writes
    // nothing.
    for (; i + 8 <= n; i += 8) {
        const __m256i d = Load(out + i);
        const __m256 dr = Channel(d, 0), dg = Channel(d, 8), db = Channel(d, 16);
        const __m256 al = Clamp01(_mm256_loadu_ps(a + i));
        const __m256 cr = _mm256_loadu_ps(r + i), cg = _mm256_loadu_ps(g + i), cb = _mm256_loadu_ps(b + i);
        __m256i qr, qg, qb;
        if (additive) {
            // The sum may pass 1 and is cut off in Quantize: 200 / 255 + 0.5 ends as 255.
            qr = Quantize(_mm256_add_ps(_mm256_mul_ps(dr, inv255), _mm256_mul_ps(cr, al)));
            qg = Quantize(_mm256_add_ps(_mm256_mul_ps(dg, inv255), _mm256_mul_ps(cg, al)));
            qb = Quantize(_mm256_add_ps(_mm256_mul_ps(db, inv255), _mm256_mul_ps(cb, al)));
        } else {
            // Folding 1/255 into the weight lets it apply directly to the 0..255 channels. Colour
            // 1 at alpha 0.25 over 200 gives 63.75 + 150 = 213.75, stored as 214.
            const __m256 keep = _mm256_mul_ps(_mm256_sub_ps(one, al), inv255);
            qr = Quantize(_mm256_add_ps(_mm256_mul_ps(cr, al), _mm256_mul_ps(dr, keep)));
            qg = Quantize(_mm256_add_ps(_mm256_mul_ps(cg, al), _mm256_mul_ps(dg, keep)));
            qb = Quantize(_mm256_add_ps(_mm256_mul_ps(cb, al), _mm256_mul_ps(db, keep)));
        }
        Store(out + i, Pack(qr, qg, qb));
    }
    return i;
}

// `out` is indexed by the column x itself, not by x - from, and the returned index is a column
// too: from 3 to 20 stops at 19.
QM_AVX2 int LerpAcross(const Color32* row, int last, float u0, float du, float scale, int from, int to, Color32* out) {
    // The bias keeps the value positive while it is truncated, so it rounds to nearest below zero
    // as well; 256 is taken off afterwards. For u = 0, -128 + 256.5 truncates to 128 and ends as
    // -128.
    const __m256 vscale = _mm256_set1_ps(scale), centre = _mm256_set1_ps(128.0f), bias = _mm256_set1_ps(256.5f);
    const __m256 vu0 = _mm256_set1_ps(u0), vdu = _mm256_set1_ps(du);
    const __m256i offset = _mm256_set1_epi32(256), low8 = _mm256_set1_epi32(255), steps = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i lastColumn = _mm256_set1_epi32(last), one = _mm256_set1_epi32(1), zero = _mm256_setzero_si256();
    int x = from;
    for (; x + 8 <= to; x += 8) {
        // TexelCoordinates' sums.
        const __m256 fx = _mm256_cvtepi32_ps(_mm256_add_epi32(_mm256_set1_epi32(x), steps));
        const __m256 uv = Clamp01(_mm256_add_ps(vu0, _mm256_mul_ps(vdu, fx)));
        const __m256i tu = _mm256_sub_epi32(_mm256_cvttps_epi32(_mm256_add_ps(_mm256_sub_ps(_mm256_mul_ps(uv, vscale), centre), bias)), offset);
        // The arithmetic shift rounds down, so -128 gives cell -1 with weight 128. With `scale` at
        // 256 per texel, cells run from -1 to `last`, so the left texel needs only the lower clamp
        // and the right one only the upper.
        const __m256i cells = _mm256_srai_epi32(tu, 8);
        const __m256i pa = Gather(row, _mm256_max_epi32(cells, zero));
        const __m256i pb = Gather(row, _mm256_min_epi32(_mm256_add_epi32(cells, one), lastColumn));
        // Where both neighbours match, the lerp would return the same pixel, so flat areas skip
        // it.
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(pa, pb)) == -1) {
            Store(out + x, pa);
            continue;
        }
        Store(out + x, LerpPixels(pa, pb, _mm256_and_si256(tu, low8)));
    }
    return x;
}

QM_AVX2 int TexelCoordinates(float uv0, float duv, float scale, float x0, int n, int* out) {
    const __m256 vscale = _mm256_set1_ps(scale), centre = _mm256_set1_ps(128.0f), bias = _mm256_set1_ps(256.5f);
    const __m256 vu0 = _mm256_set1_ps(uv0), vdu = _mm256_set1_ps(duv), start = _mm256_set1_ps(x0);
    const __m256i offset = _mm256_set1_epi32(256), steps = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        // Each position comes from its index, not from a running sum, so rounding errors do not
        // build up along the span.
        const __m256 fx = _mm256_add_ps(start, _mm256_cvtepi32_ps(_mm256_add_epi32(_mm256_set1_epi32(i), steps)));
        const __m256 uv = Clamp01(_mm256_add_ps(vu0, _mm256_mul_ps(vdu, fx)));
        // The half texel (128) moves the origin to texel centres: with four texels, uv 0.5 gives
        // 512 - 128 = 384, halfway between texels 1 and 2.
        const __m256 f = _mm256_sub_ps(_mm256_mul_ps(uv, vscale), centre);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_sub_epi32(_mm256_cvttps_epi32(_mm256_add_ps(f, bias)), offset));
    }
    return i;
}

// Each `tv` must lie from -256 to last * 256 + 255, since each of the two entries is clamped on
// one side only. A value of 384 mixes entries 1 and 2 equally.
QM_AVX2 int LerpAlong(const Color32* column, int last, const int* tv, int n, Color32* out) {
    const __m256i low8 = _mm256_set1_epi32(255), one = _mm256_set1_epi32(1), zero = _mm256_setzero_si256();
    const __m256i lastRow = _mm256_set1_epi32(last);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(tv + i));
        const __m256i y0 = _mm256_srai_epi32(p, 8);
        const __m256i a = Gather(column, _mm256_max_epi32(y0, zero));
        const __m256i b = Gather(column, _mm256_min_epi32(_mm256_add_epi32(y0, one), lastRow));
        Store(out + i, LerpPixels(a, b, _mm256_and_si256(p, low8)));
    }
    return i;
}

QM_AVX2 int LerpDown(const Color32* a, const Color32* b, std::uint32_t ty, int n, Color32* out) {
    // One weight serves the whole run, as every pixel lies between the same two rows.
    const __m256i weight = _mm256_set1_epi32(static_cast<int>(ty));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i pa = Load(a + i), pb = Load(b + i);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(pa, pb)) == -1) {
            Store(out + i, pa);
            continue;
        }
        Store(out + i, LerpPixels(pa, pb, weight));
    }
    return i;
}

// For a width of 4, tu = 384 and tv = 128 read texels 1 and 2 of the top row and 5 and 6 of the
// next, both weights being 128. The coordinates have the same limits as in LerpAlong.
QM_AVX2 int FetchBilinear(const Color32* texels, int width, int height, const int* tu, const int* tv, int n, Color32* out) {
    const __m256i low8 = _mm256_set1_epi32(255), one = _mm256_set1_epi32(1), zero = _mm256_setzero_si256();
    const __m256i lastColumn = _mm256_set1_epi32(width - 1), lastRow = _mm256_set1_epi32(height - 1), stride = _mm256_set1_epi32(width);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i px = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(tu + i));
        const __m256i py = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(tv + i));
        const __m256i x0 = _mm256_srai_epi32(px, 8), y0 = _mm256_srai_epi32(py, 8);
        const __m256i xa = _mm256_max_epi32(x0, zero), xb = _mm256_min_epi32(_mm256_add_epi32(x0, one), lastColumn);
        // Row offsets are 32-bit products, so width times height must fit in an int.
        const __m256i rowA = _mm256_mullo_epi32(_mm256_max_epi32(y0, zero), stride);
        const __m256i rowB = _mm256_mullo_epi32(_mm256_min_epi32(_mm256_add_epi32(y0, one), lastRow), stride);
        // The first digit is the column step and the second the row step: p10 lies to the right of
        // p00, p01 below it.
        const __m256i p00 = Gather(texels, _mm256_add_epi32(rowA, xa)), p10 = Gather(texels, _mm256_add_epi32(rowA, xb));
        const __m256i p01 = Gather(texels, _mm256_add_epi32(rowB, xa)), p11 = Gather(texels, _mm256_add_epi32(rowB, xb));
        const __m256i fx = _mm256_and_si256(px, low8), fy = _mm256_and_si256(py, low8);
        const __m256i zero8 = _mm256_setzero_si256();
        // Per half as LerpPixels, but the top and bottom rows lerped across
        // first and then between them.
        const __m256i lo = Lerp16(Lerp16(_mm256_unpacklo_epi8(p00, zero8), _mm256_unpacklo_epi8(p10, zero8), Weights(fx, false)),
                                  Lerp16(_mm256_unpacklo_epi8(p01, zero8), _mm256_unpacklo_epi8(p11, zero8), Weights(fx, false)),
                                  Weights(fy, false));
        // The inner lerps round to whole channel values, so lerping down before across could
        // change the result.
        const __m256i hi = Lerp16(Lerp16(_mm256_unpackhi_epi8(p00, zero8), _mm256_unpackhi_epi8(p10, zero8), Weights(fx, true)),
                                  Lerp16(_mm256_unpackhi_epi8(p01, zero8), _mm256_unpackhi_epi8(p11, zero8), Weights(fx, true)),
                                  Weights(fy, true));
        Store(out + i, _mm256_packus_epi16(lo, hi));
    }
    return i;
}

QM_AVX2 int TintOver(float r, float g, float b, float a, const Color32* texels, int n, Color32* out) {
    const __m256 one = _mm256_set1_ps(1.0f), inv255 = _mm256_set1_ps(kInv255), zero = _mm256_setzero_ps();
    const __m256 tint[3] = {_mm256_set1_ps(r), _mm256_set1_ps(g), _mm256_set1_ps(b)};
    const __m256 tintA = _mm256_set1_ps(a);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i d = Load(out + i);
        // Breaking before any store leaves these eight pixels as they were, and the returned index
        // points at the first of them.
        if (!AllOpaque(d)) break;
        const __m256i tx = Load(texels + i);
        // Blend's sums onto an opaque pixel; alpha 0 or less leaves it.
        const __m256 raw = _mm256_mul_ps(tintA, _mm256_mul_ps(Channel(tx, 24), inv255));
        const __m256 al = Clamp01(raw);
        const __m256 keep = _mm256_mul_ps(_mm256_sub_ps(one, al), inv255);
        __m256i q[3];
        for (int c = 0; c < 3; ++c) {
            // The tint is not clamped here, so one above 1 brightens the texel; only the blended
            // sum is limited, in Quantize.
            const __m256 src = _mm256_mul_ps(tint[c], _mm256_mul_ps(Channel(tx, 8 * c), inv255));
            q[c] = Quantize(_mm256_add_ps(_mm256_mul_ps(src, al), _mm256_mul_ps(Channel(d, 8 * c), keep)));
        }
        // The mask restores the pixel's own bits instead of sending them through the float sums.
        const __m256i none = _mm256_castps_si256(_mm256_cmp_ps(raw, zero, _CMP_LE_OQ));
        Store(out + i, _mm256_or_si256(_mm256_and_si256(none, d), _mm256_andnot_si256(none, Pack(q[0], q[1], q[2]))));
    }
    return i;
}

QM_AVX2 int PlaceOver(const Color32* texels, int n, Color32* out) {
    const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256 one = _mm256_set1_ps(1.0f), inv255 = _mm256_set1_ps(kInv255);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i t = Load(texels + i);
        // Eight opaque texels are copied without looking at the pixels below, so this path works
        // on transparent ones too.
        if (AllOpaque(t)) {
            Store(out + i, t);
            continue;
        }
        const __m256i d = Load(out + i);
        if (!AllOpaque(d)) break;
        // OverOpaqueFour's sums.
        const __m256 al = Clamp01(_mm256_mul_ps(Channel(t, 24), inv255));
        const __m256 keep = _mm256_mul_ps(_mm256_sub_ps(one, al), inv255);
        __m256i q[3];
        for (int c = 0; c < 3; ++c) {
            const __m256 src = _mm256_mul_ps(Channel(t, 8 * c), inv255);
            q[c] = Quantize(_mm256_add_ps(_mm256_mul_ps(src, al), _mm256_mul_ps(Channel(d, 8 * c), keep)));
        }
        // An opaque texel replaces the pixel, a clear one leaves it.
        const __m256i ta = _mm256_and_si256(t, alpha);
        const __m256i full = _mm256_cmpeq_epi32(ta, alpha), none = _mm256_cmpeq_epi32(ta, _mm256_setzero_si256());
        // No pixel can be in both masks, so the two merges do not disturb each other. Partial
        // alpha keeps the blend: 100 at alpha 128 over 200 gives about 149.8, stored as 150.
        __m256i result = _mm256_or_si256(_mm256_and_si256(none, d), _mm256_andnot_si256(none, Pack(q[0], q[1], q[2])));
        result = _mm256_or_si256(_mm256_and_si256(full, t), _mm256_andnot_si256(full, result));
        Store(out + i, result);
    }
    return i;
}

}  // namespace engine::spans

#else

namespace engine::spans {
// Not an x86 processor: the callers never choose these.
int BlendOntoOpaque(bool, const float*, const float*, const float*, const float*, int, Color32*) { return 0; }
// Returns `from` rather than 0 because this index is a column: the caller's loop then starts at
// its own first column.
int LerpAcross(const Color32*, int, float, float, float, int from, int, Color32*) { return from; }
int LerpDown(const Color32*, const Color32*, std::uint32_t, int, Color32*) { return 0; }
int TexelCoordinates(float, float, float, float, int, int*) { return 0; }
int LerpAlong(const Color32*, int, const int*, int, Color32*) { return 0; }
int FetchBilinear(const Color32*, int, int, const int*, const int*, int, Color32*) { return 0; }
int TintOver(float, float, float, float, const Color32*, int, Color32*) { return 0; }
int PlaceOver(const Color32*, int, Color32*) { return 0; }
}  // namespace engine::spans

#endif
