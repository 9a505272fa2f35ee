/*
 * Blurs a picture on the CPU with a Gaussian split into two one-dimensional passes. Both passes
 * call BlurAlong, which fits the source to the target's size, builds the weights with Kernel and
 * averages along rows or columns. A full blur needs both passes, the second reading what the first
 * wrote.
 */
#include "engine/render/BlurShader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/Graphics.h"

namespace engine {

namespace {

constexpr int kMaxHalfWidth = 64;

// Weights of offsets 0..k, in 16-bit fixed point, summing to 65536 over
// -k..k; the centre takes the rounding remainder.
std::vector<std::uint32_t> Kernel(float radius) {
    const double sigma = std::max(0.1, static_cast<double>(radius));
    // A radius of 2 gives k = 5, so 11 pixels are weighed. From a radius of 25.6 on, k stays at 64
    // and the tails are cut off.
    const int k = std::min(kMaxHalfWidth, static_cast<int>(std::ceil(2.5 * sigma)));
    std::vector<double> w(static_cast<std::size_t>(k) + 1);
    double total = 0;
    for (int i = 0; i <= k; ++i) {
        w[i] = std::exp(-(i * i) / (2 * sigma * sigma));
        total += i == 0 ? w[i] : 2 * w[i];
    }
    std::vector<std::uint32_t> q(w.size());
    std::uint32_t sum = 0;
    for (int i = k; i >= 1; --i) {
        q[i] = static_cast<std::uint32_t>(std::lround(w[i] / total * 65536.0));
        sum += 2 * q[i];
    }
    // Any rounding error lands here, so a flat colour keeps its value. At the smallest deviation,
    // 0.1, the neighbours round to 0 and the centre gets all 65536: the picture is unchanged.
    q[0] = sum >= 65536 ? 0 : 65536 - sum;
    return q;
}

void BlurAlong(const Material& material, const Texture& source, RenderTexture& target, bool rows) {
    const Texture* from = &source;
    // Declared out here because `from` may point to it until the pixels are copied.
    Texture scaled;
    if (source.Width() != target.Width() || source.Height() != target.Height()) {
        RenderTexture copy(target.Width(), target.Height());
        Graphics::Blit(source, copy);
        scaled = std::move(copy);
        from = &scaled;
    }
    const int w = target.Width(), h = target.Height();
    // An empty target must leave before the loops, where the clamp needs length - 1 to be at least
    // 0.
    if (w == 0 || h == 0) return;
    const auto kernel = Kernel(material.GetFloat(BlurShader::kRadiusProperty));
    const int k = static_cast<int>(kernel.size()) - 1;
    const std::vector<Color32> in = from->Pixels();  // a copy: source and target may be one picture
    auto& out = target.MutablePixels();
    const int length = rows ? w : h;
    const int lines = rows ? h : w;
    for (int line = 0; line < lines; ++line) {
        for (int i = 0; i < length; ++i) {
            std::uint64_t r = 0, g = 0, b = 0, a = 0;
            for (int o = -k; o <= k; ++o) {
                const int j = std::clamp(i + o, 0, length - 1);
                const Color32 c = rows ? in[static_cast<std::size_t>(line) * w + j] : in[static_cast<std::size_t>(j) * w + line];
                const std::uint64_t wt = kernel[static_cast<std::size_t>(o < 0 ? -o : o)];
                r += wt * c.r;
                g += wt * c.g;
                b += wt * c.b;
                a += wt * c.a;
            }
            // Adding half of 65536 rounds to nearest: a sum of 98304 stands for 1.5 and gives 2.
            auto q = [](std::uint64_t v) { return static_cast<std::uint8_t>(std::min<std::uint64_t>(255, (v + 32768) >> 16)); };
            const std::size_t at = rows ? static_cast<std::size_t>(line) * w + i : static_cast<std::size_t>(i) * w + line;
            out[at] = {q(r), q(g), q(b), q(a)};
        }
    }
}

}  // namespace

const ShaderPtr& BlurShader::Get() {
    static const ShaderPtr shader = std::make_shared<const Shader>(
        "Blur", std::vector<Shader::Pass>{
                    [](const Material& m, const Texture& s, RenderTexture& t) { BlurAlong(m, s, t, true); },
                    [](const Material& m, const Texture& s, RenderTexture& t) { BlurAlong(m, s, t, false); },
                });
    return shader;
}

}  // namespace engine
