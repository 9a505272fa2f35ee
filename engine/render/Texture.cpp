/*
 * Keeps pixels row by row in one vector and numbers their changes lazily: a write only sets
 * generation_ to 0, and the next Generation() call draws a new number, however many writes came
 * before.
 */
#include "engine/render/Texture.h"

#include <atomic>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

Texture::Texture(int width, int height, Color32 fill) { Resize(width, height, fill); }

// Self-assignment returns early, so an unchanged picture keeps its number.
Texture& Texture::operator=(const Texture& other) {
    if (this == &other) return *this;
    width_ = other.width_;
    height_ = other.height_;
    name_ = other.name_;
    pixels_ = other.pixels_;
    generation_ = 0;
    return *this;
}

Texture& Texture::operator=(Texture&& other) noexcept {
    width_ = other.width_;
    height_ = other.height_;
    name_ = std::move(other.name_);
    pixels_ = std::move(other.pixels_);
    generation_ = 0;
    other.generation_ = 0;
    return *this;
}

// The counter starts at 1 because 0 means not numbered yet. Relaxed order is enough, as the
// numbers need only be unique.
std::uint64_t Texture::Generation() const {
    static std::atomic<std::uint64_t> next{1};
    if (generation_ == 0) generation_ = next.fetch_add(1, std::memory_order_relaxed);
    return generation_;
}

Color32 Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

// A write outside the picture is ignored and leaves the generation alone.
void Texture::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    generation_ = 0;
    pixels_[static_cast<std::size_t>(y) * width_ + x] = c;
}

// Negative sizes become 0, and the old pixels are discarded, not rescaled.
void Texture::Resize(int width, int height, Color32 fill) {
    width_ = width > 0 ? width : 0;
    height_ = height > 0 ? height : 0;
    generation_ = 0;
    pixels_.assign(static_cast<std::size_t>(width_) * height_, fill);
}

void Texture::Fill(Color32 c) {
    generation_ = 0;
    FillPixels(pixels_.data(), pixels_.size(), c);
}

// Does not touch any generation, so a caller filling a texture must reset it, as Fill does. Of 7
// pixels, SSE2 sets four and the last loop three.
void Texture::FillPixels(Color32* first, std::size_t count, Color32 c) {
    std::uint32_t v;
    std::memcpy(&v, &c, 4);
    auto* bytes = reinterpret_cast<unsigned char*>(first);
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i four = _mm_set1_epi32(static_cast<int>(v));
    for (; i + 4 <= count; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes + i * 4), four);
#endif
    for (; i < count; ++i) std::memcpy(bytes + i * 4, &v, 4);
}

Color Texture::Sample(float u, float v) const {
    if (width_ == 0 || height_ == 0) return Color::Clear();
    // Texel centres lie at half positions: at width 4, u = 0.5 gives 1.5, an equal mix of texels 1
    // and 2.
    float fx = std::clamp(u, 0.0f, 1.0f) * width_ - 0.5f;
    float fy = std::clamp(v, 0.0f, 1.0f) * height_ - 0.5f;
    // Floor, not truncation: u = 0 gives -0.5, so x0 is -1 and both neighbours clamp to texel 0.
    int x0 = static_cast<int>(std::floor(fx));
    int y0 = static_cast<int>(std::floor(fy));
    float tx = fx - x0, ty = fy - y0;
    auto at = [&](int x, int y) -> Color {
        x = std::clamp(x, 0, width_ - 1);
        y = std::clamp(y, 0, height_ - 1);
        return pixels_[static_cast<std::size_t>(y) * width_ + x];
    };
    Color a = Color::Lerp(at(x0, y0), at(x0 + 1, y0), tx);
    Color b = Color::Lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx);
    return Color::Lerp(a, b, ty);
}

}  // namespace engine
