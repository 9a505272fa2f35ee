// make_backgrounds STREAMING_ASSETS_DIR
//
// Writes the placeholder full-size backgrounds, Background/NAME.webp: a
// vertical sky gradient over layered hills, 540 x 1068 (half the design
// size; the view stretches it). Deterministic, so the output is committed.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include <webp/encode.h>

#include "engine/core/File.h"

namespace {

struct Rgb {
    float r, g, b;
};

// t is not clamped: 0 gives a, 1 gives b, and anything outside that range extrapolates, so Paint
// clamps just before it stores bytes.
Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

struct Palette {
    const char* name;
    Rgb skyTop, skyBottom, hillFar, hillNear;
};

// Returns tightly packed RGB rows, top row first, with no padding; the encoder call in main relies
// on this with its stride of width * 3.
std::vector<std::uint8_t> Paint(const Palette& p, int w, int h) {
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float fy = static_cast<float>(y) / static_cast<float>(h);
            float fx = static_cast<float>(x) / static_cast<float>(w);
            Rgb c = Mix(p.skyTop, p.skyBottom, fy);
            // Ridge heights as fractions of the image, measured from the top. The sines keep far
            // within 0.54 to 0.70 and near within 0.72 to 0.84, so the near ridge is lower at
            // every x and the two hills never cross.
            float far = 0.62f + 0.05f * std::sin(fx * 7.0f) + 0.03f * std::sin(fx * 17.0f + 1.0f);
            float near = 0.78f + 0.04f * std::sin(fx * 5.0f + 2.0f) + 0.02f * std::sin(fx * 23.0f);
            // Haze is strongest at the ridge, 25% sky colour, and thins further down.
            if (fy > far) c = Mix(p.hillFar, p.skyBottom, 0.25f * (1.0f - (fy - far)));
            // Must come after the far hill test: a pixel below near is also below far, and this
            // colour has to win. The weight starts at 0.3 and stays above 0.048, since fy - near
            // is under 0.28.
            if (fy > near) c = Mix(p.hillNear, p.hillFar, 0.3f * (1.0f - (fy - near) * 3.0f));
            std::uint8_t* px = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
            // Clamping comes first because a value outside 0 to 255 would wrap in the byte. A red
            // of 0.36 becomes 91.8 and is stored as 92.
            px[0] = static_cast<std::uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255));
            px[1] = static_cast<std::uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255));
            px[2] = static_cast<std::uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255));
        }
    }
    return rgb;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_backgrounds STREAMING_ASSETS_DIR\n");
        return 2;
    }
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / "Background";
    std::filesystem::create_directories(dir);
    // Each entry yields one image; the name is used as the file stem, and colour components run
    // from 0 to 1.
    const Palette palettes[] = {
        {"Bg_C1_L3_US_GRANDTETON_Autumn", {0.36f, 0.55f, 0.80f}, {0.98f, 0.80f, 0.55f}, {0.78f, 0.42f, 0.18f}, {0.45f, 0.25f, 0.12f}},
    };
    constexpr int kWidth = 540, kHeight = 1068;
    for (const auto& p : palettes) {
        auto rgb = Paint(p, kWidth, kHeight);
        std::uint8_t* out = nullptr;
        std::size_t size = WebPEncodeRGB(rgb.data(), kWidth, kHeight, kWidth * 3, 80.0f, &out);
        if (size == 0) {
            std::fprintf(stderr, "make_backgrounds: cannot encode %s\n", p.name);
            return 1;
        }
        // The span only borrows the encoder's buffer, so the write has to finish before WebPFree.
        engine::File::WriteAtomic(dir / (std::string(p.name) + ".webp"), std::span<const std::uint8_t>(out, size));
        WebPFree(out);
        std::printf("%s\n", (dir / (std::string(p.name) + ".webp")).c_str());
    }
    return 0;
}
