#pragma once
// The shipped game started headless on a fresh data folder and played into
// classic level 1, as a player sees it: the start-up arguments of the
// executable, the privacy answer already given, a manual clock of 1/60 s a
// frame. For benchmarks that need the real screens.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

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
#include "game/puzzle/session/LevelManager.h"

namespace qmbench {

struct Game {
    std::filesystem::path data;
    std::unique_ptr<engine::HeadlessRenderer> renderer;
    std::unique_ptr<engine::ScreenPresenter> presenter;
    GameApp* app = nullptr;
    int frames = 0;  // run to reach the level

    ~Game() {
        if (!data.empty()) std::filesystem::remove_all(data);
    }
};

inline bool InLevel(const GameApp& app) {
    return app.GameStatus() == GameStatus::Run && app.Level() && app.Level()->LevelStatus() == LevelStatus::Run;
}

// Builds the game and runs frames until level 1 is in play; false when it
// never got there.
inline bool StartToLevel(Game& game, int width = 1080, int height = 2135) {
    game.data = std::filesystem::temp_directory_path() / ("quillmarsh_bench_" + std::to_string(::getpid()));
    std::filesystem::remove_all(game.data);
    engine::AppInfo::SetPersistentDataPath(game.data.string());
    auto& player = engine::Player::Instance();
    player.UseManualClock(1.0 / 60.0);
    game.renderer = std::make_unique<engine::HeadlessRenderer>(width, height);
    game.presenter = std::make_unique<engine::ScreenPresenter>(*game.renderer);
    // An answer the earlier release stored: the privacy record takes it over.
    engine::PlayerPrefs::SetInt("privacyIsAgreed", 1);
    engine::PlayerPrefs::SetFloat("privacyAgreedVersion", 1.1f);
    engine::AssetCatalog::Instance().Initialize(engine::AppInfo::AssetsPath());
    Plinthar::Initializer::Startup::Install();
    player.RunStartupHooks();
    game.app = BuildStartScene();
    // Loading waits on work of other threads; pinned to one core, a main
    // thread spinning through its frames starves them, so past the frames a
    // start-up takes it gives them the core between frames, for a while.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (game.frames = 0; !InLevel(*game.app); ++game.frames) {
        if (game.frames >= 6000) {
            if (std::chrono::steady_clock::now() > giveUp) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        player.RunFrame();
    }
    return InLevel(*game.app);
}

}  // namespace qmbench
