// Cost of one frame of the demo screen headless, at the design size: the
// player's phases, the canvas draw pass (an animator, a particle burst, an
// image, texts and a button) and rasterising the frame; CPU time of the
// whole process, with the frame write of the same run to compare.
#include <benchmark/benchmark.h>

#include "engine/core/Player.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScreenPresenter.h"
#include "support/DemoScene.h"
#include "support/FrameCost.h"

namespace {

QM_FRAME_BASELINES(engine::RenderBackend::DefaultWidth, engine::RenderBackend::DefaultHeight);

void BM_DemoSceneFrame(benchmark::State& state) {
    auto& player = engine::Player::Instance();
    player.Reset();
    engine::Scene::Instance().Reset();
    player.UseManualClock(1.0 / 60.0);
    engine::HeadlessRenderer renderer;
    engine::ScreenPresenter presenter(renderer);
    qmdemo::BuildDemoScene();
    player.RunFrame();  // glyphs and meshes built once, as after the first frame
    for (auto _ : state) {
        player.RunFrame();
        benchmark::DoNotOptimize(renderer.FrameTexture()->Pixels().data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DemoSceneFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return qmbench::RunFrameBenchmarks(argc, argv, [] {
        engine::Scene::Instance().Reset();
        engine::Player::Instance().Reset();
    });
}
