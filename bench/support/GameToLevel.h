#pragma once
// The shipped game started headless and played into classic level 1, as a
// player sees it: the start-up arguments of the executable, a manual clock
// of 1/60 s a frame. A new player answers the privacy window as soon as it
// shows; a returning one starts on the folder an earlier start left, and
// from the home plays on. For benchmarks that need the real screens; the
// game is ended as its main ends it, before the program's statics go.
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <unistd.h>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Player.h"
#include "engine/input/EventSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/tasks/BackgroundWork.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ScreenPresenter.h"
#include "game/puzzle/session/LevelManager.h"
#include "game/root/GameApp.h"
#include "game/root/StartScene.h"
#include "game/screens/UILevelMainView.h"
#include "game/ui/window/UIManager.h"
#include "startup/Startup.h"

namespace qmbench {

using WordLine = Gridquest::LevelDataStructure::WordLine;
using WordMap = Gridquest::LevelDataStructure::WordMap;

// Ends the game as its main does: the scene's windows unsubscribe from
// singletons that the program's exit would have destroyed first.
inline void EndGame() {
    auto& player = engine::Player::Instance();
    player.SendQuit();
    engine::SettleBackgroundWork();
    engine::Scene::Instance().Reset();
    player.RunFrame();
    player.Reset();
}

struct Game {
    std::filesystem::path data;
    bool keepData = false;  // a later start reads the folder
    std::unique_ptr<engine::HeadlessRenderer> renderer;
    std::unique_ptr<engine::ScreenPresenter> presenter;
    GameApp* app = nullptr;
    int frames = 0;  // run to reach the level

    // Idempotent; the destructor's fallback for a game left running.
    void End() {
        if (presenter) EndGame();
        presenter.reset();
        renderer.reset();
        app = nullptr;
        if (!data.empty() && !keepData) std::filesystem::remove_all(data);
        data.clear();
    }
    ~Game() { End(); }
};

inline std::filesystem::path FolderFor(pid_t pid) {
    return std::filesystem::temp_directory_path() / ("quillmarsh_bench_" + std::to_string(pid));
}

inline bool InLevel(const GameApp& app) {
    return app.GameStatus() == GameStatus::Run && app.Level() && app.Level()->LevelStatus() == LevelStatus::Run;
}

// The level screen, when it is open.
inline UILevelMainView::UILevelMain* LevelWindow() {
    auto* ui = UI::UIManager::Instance();
    auto window = ui ? ui->GetWindow<UILevelMainView::UILevelMain>() : nullptr;
    return window && window->View() ? window.get() : nullptr;
}

// Runs frames until `done` or `limit` frames; whether it was done.
template <class Done>
bool RunUntil(Done done, int limit = 600) {
    auto& player = engine::Player::Instance();
    for (int n = 0; n < limit && !done(); ++n) player.RunFrame();
    return done();
}

// Clicks the button named `name` now, as the input script does: the first
// active, interactable one, while the screen takes input.
inline bool ClickNow(const std::string& name) {
    auto& events = engine::EventSystem::Instance();
    if (!events.InputEnabled()) return false;
    for (engine::Button* b : engine::Scene::Instance().FindObjectsOfType<engine::Button>()) {
        if (b->Name() == name && b->IsInteractable()) return events.Click(b->GetGameObject());
    }
    return false;
}

// Runs frames until the button named `name` shows and is clicked, for at
// most `limit` frames; whether it was.
inline bool Click(const std::string& name, int limit = 1200) {
    bool clicked = false;
    RunUntil([&] { return clicked || (clicked = ClickNow(name)); }, limit);
    return clicked;
}

// Starts a finger along `line` of the board in play, from its first cell to
// its last over `seconds`; false without a board.
inline bool SwipeLine(const WordLine& line, double seconds) {
    auto* window = LevelWindow();
    auto* board = window ? window->View()->Board() : nullptr;
    if (!board) return false;
    engine::ScriptedInput::Swipe(board->ContentToScreen(board->CellCenter(line.EndPoint1)),
                                 board->ContentToScreen(board->CellCenter(line.EndPoint2)), seconds);
    return true;
}

struct StartOptions {
    std::optional<std::filesystem::path> data;  // else a fresh folder of this process
    bool keepData = false;
    int width = 1080, height = 2135;
};

// Builds the game and runs frames until level 1 (or the level the player
// is at) is in play; false when it never got there.
inline bool StartToLevel(Game& game, const StartOptions& options = {}) {
    game.data = options.data.value_or(FolderFor(::getpid()));
    game.keepData = options.keepData;
    const bool returning = std::filesystem::exists(game.data);
    engine::AppInfo::SetPersistentDataPath(game.data.string());
    auto& player = engine::Player::Instance();
    player.UseManualClock(1.0 / 60.0);
    game.renderer = std::make_unique<engine::HeadlessRenderer>(options.width, options.height);
    game.presenter = std::make_unique<engine::ScreenPresenter>(*game.renderer);
    engine::AssetCatalog::Instance().Initialize(engine::AppInfo::AssetsPath());
    Plinthar::Initializer::Startup::Install();
    player.RunStartupHooks();
    game.app = BuildStartScene();
    // A new player's privacy window is answered the moment it shows; a
    // returning player plays on from the home.
    const std::string answer = returning ? "btn_Play" : "btn_Close";
    bool answered = false;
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
        if (!answered) answered = ClickNow(answer);
    }
    return InLevel(*game.app);
}

}  // namespace qmbench
