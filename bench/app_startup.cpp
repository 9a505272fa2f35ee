// Start-up of the game up to the Run status, and one frame in Run (the
// first level open), headless at the design size on a fresh data folder.
// The splash time is set to zero and the clock steps a quarter second a
// frame, so the mandated waits (the splash, the loading bar's three seconds)
// cost a few frames instead of their time; the terms are agreed beforehand.
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "analytics/PrivacyModule.h"
#include "startup/Startup.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Player.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/ui/ScreenPresenter.h"
#include "game/root/GameApp.h"
#include "game/root/StartScene.h"

namespace {

struct Game {
    std::filesystem::path data;
    std::unique_ptr<engine::HeadlessRenderer> renderer;
    std::unique_ptr<engine::ScreenPresenter> presenter;
    GameApp* app = nullptr;
};

Game& TheGame() {
    static Game game;
    return game;
}

// Builds the scene and runs frames until the status is Run; false when it
// never got there.
bool StartGame() {
    auto& game = TheGame();
    if (game.app) return true;
    game.data = std::filesystem::temp_directory_path() / ("quillmarsh_bench_" + std::to_string(::getpid()));
    std::filesystem::remove_all(game.data);
    engine::AppInfo::SetPersistentDataPath(game.data.string());
    auto& player = engine::Player::Instance();
    player.UseManualClock(0.25);
    game.renderer = std::make_unique<engine::HeadlessRenderer>(1080, 2135);
    game.presenter = std::make_unique<engine::ScreenPresenter>(*game.renderer);
    engine::PlayerPrefs::SetFloat(Corvelle::Analysis::PrivacyModule::AgreedVersionKey, 1.1f);
    engine::AssetCatalog::Instance().Initialize(engine::AppInfo::AssetsPath());
    Plinthar::Initializer::Startup::Install();
    player.RunStartupHooks();
    game.app = BuildStartScene();
    game.app->InitDuration = 0.0f;
    for (int i = 0; i < 2000 && game.app->GameStatus() != GameStatus::Run; ++i) player.RunFrame();
    return game.app->GameStatus() == GameStatus::Run;
}

void BM_StartupToRun(benchmark::State& state) {
    for (auto _ : state) {
        if (!StartGame()) state.SkipWithError("start-up never reached Run");
    }
}
BENCHMARK(BM_StartupToRun)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_FrameInRun(benchmark::State& state) {
    if (!StartGame()) {
        state.SkipWithError("start-up never reached Run");
        return;
    }
    auto& player = engine::Player::Instance();
    for (int i = 0; i < 30; ++i) player.RunFrame();  // the level's opening is over
    for (auto _ : state) player.RunFrame();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameInRun)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    engine::Player::Instance().SendQuit();
    std::filesystem::remove_all(TheGame().data);
    return 0;
}
