// Cost of judging one swipe, of reporting one swipe, and of one frame while
// a shipped classic level is in play (the frame loop, the level's timers,
// the save hand-over, the level screen with its whole heads-up display);
// and of the tutorial's filter on one board touch while level 1's guide is
// open. CPU time of the whole process, with the frame write of the same run
// to compare.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>

#include "analytics/AnalysisModule.h"
#include "core/runtime/GameContext.h"
#include "core/threading/MainThreadContext.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Player.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/root/GameApp.h"
#include "game/root/GameComponents.h"
#include "game/root/GameWiring.h"
#include "game/ui/window/UIRoot.h"
#include "game/ui/window/UIManager.h"
#include "game/data/config/ConfigTables.h"
#include "game/data/DataCenter.h"
#include "game/data/records/UserData.h"
#include "game/features/guide/GuideMgr.h"
#include "game/puzzle/session/LevelManager.h"
#include "game/screens/UILevelMainView.h"
#include "game/services/BiReport.h"
#include "support/FrameCost.h"
#include "support/GameToLevel.h"

namespace {

QM_FRAME_BASELINES(1080, 2135);

// One of its own for each run: runs at once (two build trees' benches) must not clear each other's.
std::filesystem::path DataFolder() {
    return std::filesystem::temp_directory_path() / ("quillmarsh_bench_level_play_" + std::to_string(::getpid()));
}

// One level in play on a manual clock, built once for the program.
LevelManager& LevelInPlay() {
    static LevelManager* level = [] {
        auto& player = engine::Player::Instance();
        player.Reset();
        player.UseManualClock(1.0 / 60.0);
        engine::Random::InitState(7);
        auto data = DataFolder();
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        engine::AppInfo::SetPersistentDataPath(data.string());
        engine::AssetCatalog::Instance().Initialize(std::filesystem::path(QM_SOURCE_DIR) / "assets");
        engine::Screen::SetSize(1080, 2135);
        RegisterGameComponents();
        WireGame();
        BuildUIRoot();
        GameFramework::Config::ConfigTables::Instance().Init();
        DataCenter::Instance().Init();
        // Level 15 is the first to show every item button.
        DataCenter::Instance().PassClassicLevel(14);
        GameApp::Instance().SetGameStatus(GameStatus::Run);
        player.OnUpdate.Add([] { GameApp::Instance().Update(1.0f / 60.0f); });
        player.OnLateUpdate.Add([] { DataCenter::Instance().SaveData(); });
        GameApp::Instance().GotoLevel(15, LevelMode::Classic);
        auto* lm = GameApp::Instance().Level();
        for (int i = 0; i < 300 && lm->LevelStatus() != LevelStatus::Run; ++i) player.RunFrame();
        return lm;
    }();
    return *level;
}

// A swipe that finds nothing: it walks every branch of the judging.
void BM_JudgeOneSwipe(benchmark::State& state) {
    auto& level = LevelInPlay();
    const auto& map = *level.GetWordMap();
    LevelManager::WordLine line({0, 0}, {2, 0});
    if (map.ContainWordLine(line)) line = LevelManager::WordLine({0, 1}, {2, 1});
    for (auto _ : state) {
        level.BeginSearchLine();
        level.OnSearchWordFinishEvent(line, "QZXQ");
    }
}
BENCHMARK(BM_JudgeOneSwipe)->MeasureProcessCPUTime();

// One swipe's report as the analytics reporter sends it: the swipe, board
// and location groups, the eleven user properties and the event through
// the analysis package to the SDK stand-in (which appends it to a file).
void BM_ReportOneSwipe(benchmark::State& state) {
    auto& level = LevelInPlay();
    static bool started = [] {
        Plinthar::GameServices::MainThreadContext::Install();
        auto analysis = std::make_shared<Corvelle::Analysis::AnalysisModule>();
        Plinthar::GameServices::GameContext::RegisterPackage(analysis);
        analysis->InitAPI();
        auto init = BiReport::Instance().InitAsync();
        while (!init.IsCompleted()) engine::Player::Instance().RunFrame();
        return true;
    }();
    (void)started;
    const auto& line = level.GetWordMap()->Lines[0];
    auto& bi = BiReport::Instance();
    for (auto _ : state) bi.ReportInvalidSwipe("QZXQ", line);
}
BENCHMARK(BM_ReportOneSwipe)->MeasureProcessCPUTime();

// The screen's answer to one found answer, as the answer event runs it:
// sounds, board, combo, counter and the letters' flight, with the frames up
// to their landing. (The judging itself is BM_JudgeOneSwipe.)
void BM_AnswerWithItsLetterFlight(benchmark::State& state) {
    auto& level = LevelInPlay();
    auto& player = engine::Player::Instance();
    auto window = UI::UIManager::Instance()->GetWindow<UILevelMain>();
    if (!window || !window->View()) {
        state.SkipWithError("no level screen");
        return;
    }
    const auto& map = *level.GetWordMap();
    const auto& line = map.Lines.back();
    const std::string word = map.GetMapCharsByWordLine(line);
    for (auto _ : state) {
        window->OnFindAnswerWord(line, word, line, word, false);
        for (int i = 0; i < 600 && window->View()->AnimatedTextCount() > 0; ++i) player.RunFrame();
    }
}
BENCHMARK(BM_AnswerWithItsLetterFlight)->MeasureProcessCPUTime();

void BM_FrameOfALevelInPlay(benchmark::State& state) {
    LevelInPlay();
    auto& player = engine::Player::Instance();
    for (auto _ : state) player.RunFrame();
}
BENCHMARK(BM_FrameOfALevelInPlay)->MeasureProcessCPUTime();

// One touch on the board while level 1's first guide step is up: the
// raycast of the touch filter and the projection onto the guided word, as
// the board asks them for every touch while guiding. Runs last: it goes
// back to level 1 for a new player.
void BM_GuidedBoardTouch(benchmark::State& state) {
    static bool ready = [] {
        LevelInPlay();
        auto& player = engine::Player::Instance();
        auto& guide = GuideMgr::Instance();
        guide.TryCloseGuideUI();
        DataCenter::Instance().UserData().SetPassedClassicLevelID(0);
        GameApp::Instance().GotoLevel(1, LevelMode::Classic);
        // Up and taking touches again (with input off the raycast is empty).
        auto shown = [&guide] {
            return guide.GuideUI() && guide.GuideUI()->IsShowGuide && UI::UIManager::Instance()->IsInputEnabled();
        };
        for (int i = 0; i < 600 && !shown(); ++i) player.RunFrame();
        return shown() && guide.GuideUI()->ShowId == 0 && guide.HasDonk();
    }();
    if (!ready) {
        state.SkipWithError("level 1's guide did not show");
        return;
    }
    auto& guide = GuideMgr::Instance();
    const auto [a, b] = guide.GuideUI()->GetScreenPos();
    const auto p = (a + b) * 0.5f + engine::Vector2{30, 0};
    if (!guide.CheckGuideClick(p.x, p.y)) {
        state.SkipWithError("the touch missed the guide's hole");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(guide.CheckGuideClick(p.x, p.y));
        benchmark::DoNotOptimize(guide.GetMousePositionProjection(p.x, p.y));
    }
}
BENCHMARK(BM_GuidedBoardTouch)->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
    return qmbench::RunFrameBenchmarks(argc, argv, [] {
        qmbench::EndGame();
        // A save still being written on its own thread can come and go under
        // the removal: try again a moment later rather than end in an exception.
        for (int tries = 0; tries < 5; ++tries) {
            std::error_code failed;
            std::filesystem::remove_all(DataFolder(), failed);
            if (!failed) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
}
