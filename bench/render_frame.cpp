// Cost of rasterising one 1080 x 2135 frame of a typical screen: a full
// background picture, panels, a letter grid with its letters, lines of
// text, buttons (one grey), an additive glow and, optionally, the
// tutorial's dimming layer with a feathered hole.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/render/HeadlessRenderer.h"
#include "engine/render/Rasterizer.h"

using namespace engine;

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 2135;

TexturePtr MakeTexture(int w, int h, Color32 (*pixel)(int x, int y, int w, int h)) {
    auto t = std::make_shared<Texture>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->SetPixel(x, y, pixel(x, y, w, h));
    return t;
}

Color32 Landscape(int x, int y, int w, int h) {
    return {static_cast<std::uint8_t>(x * 255 / w), static_cast<std::uint8_t>(y * 255 / h), static_cast<std::uint8_t>((x ^ y) & 255), 255};
}

Color32 Disc(int x, int y, int w, int h) {
    float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
    float d = std::sqrt(dx * dx + dy * dy) * 2;
    return {255, 255, 255, static_cast<std::uint8_t>(std::clamp(1.0f - d, 0.0f, 1.0f) * 255)};
}

Color32 Glyph(int x, int y, int w, int h) {
    bool stroke = std::abs(x - w / 2) < w / 6 || std::abs(y - h / 3) < h / 10;
    return {255, 255, 255, stroke ? std::uint8_t{255} : std::uint8_t{0}};
}

void Quad(DrawList& list, Rect r, Color color, TexturePtr texture = nullptr, Vector2 uv0 = {0, 0}, Vector2 uv1 = {1, 1}) {
    const Vector2 c[4] = {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
    list.AddQuad(c, uv0, uv1, color, std::move(texture));
}

DrawList BuildFrame(bool tutorial) {
    static TexturePtr background = MakeTexture(1080, 2280, Landscape);
    static TexturePtr disc = MakeTexture(128, 128, Disc);
    static TexturePtr glyph = MakeTexture(32, 40, Glyph);

    DrawList list;
    // The background keeps its 1080 : 2280 proportion and is cropped.
    float crop = (1.0f - static_cast<float>(kHeight) / 2280.0f) / 2;
    Quad(list, {0, 0, kWidth, kHeight}, Color::White(), background, {0, crop}, {1, 1 - crop});
    Quad(list, {0, 0, kWidth, 220}, Color(0, 0, 0, 0.45f));
    Quad(list, {40, 1500, 1000, 560}, Color(1, 1, 1, 0.85f));

    // A 7 x 7 board of round cells, each with its letter.
    for (int row = 0; row < 7; ++row) {
        for (int col = 0; col < 7; ++col) {
            Rect cell(75.0f + col * 135.0f, 420.0f + row * 135.0f, 120, 120);
            Quad(list, cell, Color(0.95f, 0.9f, 0.8f, 1), disc);
            Quad(list, {cell.x + 30, cell.y + 20, 60, 80}, Color(0.2f, 0.1f, 0.05f, 1), glyph);
            list.Commands().back().alphaTexture = true;
        }
    }

    // Lines of text: one command of many glyph quads, as a text mesh is.
    DrawCommand text;
    text.texture = glyph;
    text.alphaTexture = true;
    for (int line = 0; line < 10; ++line) {
        for (int i = 0; i < 30; ++i) {
            float x = 60.0f + i * 32.0f, y = 1530.0f + line * 50.0f;
            auto base = static_cast<std::uint32_t>(text.vertices.size());
            Color ink(0.1f, 0.1f, 0.1f, 1);
            text.vertices.push_back({{x, y}, {0, 0}, ink});
            text.vertices.push_back({{x + 28, y}, {1, 0}, ink});
            text.vertices.push_back({{x + 28, y + 40}, {1, 1}, ink});
            text.vertices.push_back({{x, y + 40}, {0, 1}, ink});
            text.indices.insert(text.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
    list.Add(std::move(text));

    for (int i = 0; i < 6; ++i) {
        Quad(list, {60.0f + (i % 3) * 330.0f, 2080.0f - (i / 3) * 140.0f - 120.0f, 300, 120}, Color(0.3f, 0.6f, 1, 1), disc);
        if (i == 4) list.Commands().back().grey = true;
    }
    Quad(list, {340, 250, 400, 400}, Color(1, 0.8f, 0.3f, 0.8f), disc);
    list.Commands().back().blend = BlendMode::Additive;

    if (tutorial) {
        Quad(list, {0, 0, kWidth, kHeight}, Color(0, 0, 0, 0.7f));
        DrawHole hole;
        hole.shape = DrawHole::Shape::RoundedRect;
        hole.rect = {60, 400, 960, 300};
        hole.cornerRadius = 40;
        hole.feather = 12;
        list.Commands().back().holes.push_back(hole);
    }
    return list;
}

void BM_RasterizeFrame(benchmark::State& state) {
    DrawList list = BuildFrame(state.range(0) != 0);
    const int threads = static_cast<int>(state.range(1));
    Texture target(kWidth, kHeight);
    for (auto _ : state) {
        target.Fill({0, 0, 0, 255});
        Rasterizer::Draw(list, target, threads);
        benchmark::DoNotOptimize(target.Pixels().data());
    }
    state.SetItemsProcessed(state.iterations());
}
// threads 0: as the renderers draw (Rasterizer::DefaultThreads()).
BENCHMARK(BM_RasterizeFrame)
    ->ArgsProduct({{0, 1}, {1, 0}})
    ->ArgNames({"tutorial", "threads"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_HeadlessPresent(benchmark::State& state) {
    DrawList list = BuildFrame(false);
    HeadlessRenderer renderer(kWidth, kHeight);
    for (auto _ : state) {
        renderer.Present(list);
        benchmark::DoNotOptimize(renderer.FrameTexture()->Pixels().data());
    }
}
BENCHMARK(BM_HeadlessPresent)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
