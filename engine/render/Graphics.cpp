/*
 * Scales one picture into another on the CPU by averaging source pixels, or hands the pair to a
 * pass of a material's shader. The shared-pointer overloads check for null and forward to the
 * reference ones, which do the work.
 */
#include "engine/render/Graphics.h"

#include <cstdint>
#include <stdexcept>

namespace engine {

void Graphics::Blit(const Texture& source, RenderTexture& target) {
    const std::int64_t sw = source.Width(), sh = source.Height();
    const std::int64_t dw = target.Width(), dh = target.Height();
    if (dw == 0 || dh == 0) return;
    auto& out = target.MutablePixels();
    if (sw == 0 || sh == 0) {
        // With no source pixels there is nothing to average, so the target becomes transparent
        // black.
        Texture::FillPixels(out.data(), out.size(), {0, 0, 0, 0});
        return;
    }
    const auto& in = source.Pixels();
    for (std::int64_t y = 0; y < dh; ++y) {
        // Source rows y0 up to, not including, y1. When shrinking, neighbours meet without gap or
        // overlap: 5 rows into 2 give 0-1 and 2-4. When enlarging the span can be empty (2 rows
        // into 4, y = 0), so it is widened to one row, which also keeps n above zero.
        std::int64_t y0 = y * sh / dh, y1 = (y + 1) * sh / dh;
        if (y1 <= y0) y1 = y0 + 1;
        for (std::int64_t x = 0; x < dw; ++x) {
            std::int64_t x0 = x * sw / dw, x1 = (x + 1) * sw / dw;
            if (x1 <= x0) x1 = x0 + 1;
            std::uint64_t r = 0, g = 0, b = 0, a = 0;
            for (std::int64_t sy = y0; sy < y1; ++sy) {
                const Color32* row = in.data() + sy * sw;
                for (std::int64_t sx = x0; sx < x1; ++sx) {
                    r += row[sx].r;
                    g += row[sx].g;
                    b += row[sx].b;
                    a += row[sx].a;
                }
            }
            const std::uint64_t n = static_cast<std::uint64_t>((y1 - y0) * (x1 - x0));
            // Adding n / 2 rounds to nearest: a sum of 7 over 4 pixels gives 2, not 1.
            auto mean = [n](std::uint64_t sum) { return static_cast<std::uint8_t>((sum + n / 2) / n); };
            out[static_cast<std::size_t>(y * dw + x)] = {mean(r), mean(g), mean(b), mean(a)};
        }
    }
}

void Graphics::Blit(const Texture& source, RenderTexture& target, const Material& material, int pass) {
    material.GetShader()->GetPass(pass)(material, source, target);
}

void Graphics::Blit(const TexturePtr& source, const RenderTexturePtr& target) {
    if (!source) throw std::invalid_argument("Blit: no source texture");
    if (!target) throw std::invalid_argument("Blit: no target");
    Blit(*source, *target);
}

void Graphics::Blit(const TexturePtr& source, const RenderTexturePtr& target, const Material& material, int pass) {
    if (!source) throw std::invalid_argument("Blit: no source texture");
    if (!target) throw std::invalid_argument("Blit: no target");
    Blit(*source, *target, material, pass);
}

}  // namespace engine
