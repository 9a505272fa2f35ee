// Loading one full-size WebP background (1080 x 2135, lossy, as the shipped
// backgrounds are) through the texture cache: the file read, which answers
// on the next frame, and the decode.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <webp/encode.h>

#include "engine/core/AppInfo.h"
#include "engine/core/Player.h"
#include "engine/render/Texture.h"
#include "game/ui/pictures/TextureCache.h"

using namespace engine;

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 2135;

// Builds the picture in memory and returns it as WebP bytes: red grows across, green grows down,
// and the XOR of the coordinates gives blue a fine pattern.
std::vector<std::uint8_t> Landscape() {
    Texture t(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Multiplying before dividing keeps the gradient in integers: x = 540 gives 127 and
            // the last column, 1079, gives 254, so the cast never wraps.
            t.SetPixel(x, y, {static_cast<std::uint8_t>(x * 255 / kWidth), static_cast<std::uint8_t>(y * 255 / kHeight),
                              static_cast<std::uint8_t>((x ^ y) & 255), 255});
        }
    }
    std::uint8_t* out = nullptr;
    // The stride is in bytes, four to a pixel; 80 is the lossy quality.
    std::size_t size = WebPEncodeRGBA(reinterpret_cast<const std::uint8_t*>(t.Pixels().data()), kWidth, kHeight,
                                      kWidth * 4, 80.0f, &out);
    std::vector<std::uint8_t> bytes(out, out + size);
    // The encoder allocated this buffer, so it goes back through WebPFree, and only after the
    // vector has copied it.
    WebPFree(out);
    return bytes;
}

void BM_LoadWebpBackground(benchmark::State& state) {
    // The process id keeps runs at the same time out of each other's folder.
    auto root = std::filesystem::temp_directory_path() / ("qm-bench-webp-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "StreamingAssets/Background");
    auto bytes = Landscape();
    // The temporary stream closes at the end of this statement, so the file is fully written
    // before the first load.
    std::ofstream(root / "StreamingAssets/Background/Bench.webp", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    AppInfo::SetAssetsPath(root.string());
    auto& player = Player::Instance();
    player.UseManualClock(1.0 / 60.0);

    for (auto _ : state) {
        // The task completes only as frames are stepped, so the loop below drives the player until
        // it does.
        auto task = TextureCache::LoadWebpTextureAsync("Bench");
        while (!task.IsCompleted()) player.Step(1.0 / 60.0);
        auto texture = task.Result();
        if (!texture || texture->Width() != kWidth) state.SkipWithError("the background did not load");
        benchmark::DoNotOptimize(texture);
    }
    state.counters["file_kB"] = static_cast<double>(bytes.size()) / 1024.0;
    // The assets path is reset before the folder it points to is removed.
    AppInfo::Reset();
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_LoadWebpBackground)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
