// Cost of the game's frames at 1080 x 2135, on its real screens as a new
// player meets them: classic level 1 with its tutorial's shade and hand, a
// finger dragging along the guided word; the settle screen once level 1 is
// done; the home; classic level 15 with a swipe in progress, a coin flight
// and a toast. Every figure is the CPU time of the whole process (all its
// threads) and is printed as a multiple of one frame write measured in the
// same run, with the resident memory.
//
// For each screen: the whole frame drawn again (what the rasteriser keeps
// between frames still kept; a moving screen alternates with the frame
// after it, as a swipe's frames follow each other), and its first frame
// (nothing kept of the screen before). For the moving screens, a real
// frame: only what changed is drawn again. Then a whole game frame in which
// nothing changed (update, UI, draw list, compare), and a long run of busy
// frames on level 15 with its resident memory at the start and the end.
//
// Last, the busy frame of level 15 under each debug box (the panel-based
// one and the immediate-mode one) expanded on its console (10,000 lines in
// its cache) against the same moment with the box hidden: what the box adds
// to a frame; for the immediate-mode box also its own GUI pass's CPU. A
// box frame whose pixels differ from its commands drawn one at a time
// (nothing skipped, nothing kept) is an error: it measured another picture.
//
// --busy_frames=N sets that run's length (60000); --pictures=DIR writes
// each screen's picture there, the boxes' frames too, to look at what was
// measured.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "debugbox/DebugBoxToolKit.h"
#include "debugbox/DebugController.h"
#include "debugbox/LogCache.h"
#include "debugbox/UIFactory.h"
#include "debugbox/legacy/DebugWindow.h"
#include "debugbox/legacy/ObsoleteDebugBox.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/Rasterizer.h"
#include "engine/tasks/BackgroundWork.h"
#include "engine/ui/UIRenderer.h"
#include "game/data/DataCenter.h"
#include "game/features/guide/GuideMgr.h"
#include "game/ui/effects/UICoinEffectView.h"
#include "game/ui/shell/ToastManager.h"
#include "support/FrameCost.h"
#include "support/GameToLevel.h"

extern char** environ;

using namespace engine;
using qmbench::WordLine;
using qmbench::WordMap;

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 2135;

QM_FRAME_BASELINES(kWidth, kHeight);

std::filesystem::path gPictures;

enum ScreenId { kLevel1Tutorial, kSettle, kHome, kLevel15, kScreenCount };
const char* const kScreenNames[kScreenCount] = {"level1_tutorial", "settle", "home", "level15"};

struct Screen {
    DrawList frame;
    DrawList next;  // a frame later
};

struct Screens {
    std::string failure;  // empty when every screen was reached
    Screen screen[kScreenCount];
    WordLine nothing;  // a line of level 15's board that finds no answer
};

qmbench::Game gGame;
std::unique_ptr<Screens> gScreens;

Screen Take() {
    Screen s;
    s.frame = UIRenderer::Instance().Frame();
    Player::Instance().RunFrame();
    s.next = UIRenderer::Instance().Frame();
    return s;
}

bool GuideShown() {
    const auto& guide = GuideMgr::Instance().GuideUI();
    return guide && guide->IsShowGuide && UI::UIManager::Instance()->IsInputEnabled();
}

// Three cells in a row, from the top-left, that are no answer either way.
WordLine NoAnswer(const WordMap& map) {
    for (int y = 0; y < map.Row; ++y) {
        for (int x = 0; x + 2 < map.Column; ++x) {
            WordLine line({x, y}, {x + 2, y}), back({x + 2, y}, {x, y});
            if (!map.ContainWordLine(line) && !map.ContainWordLine(back)) return line;
        }
    }
    return WordLine({0, 0}, {0, 0});
}

std::string Play(Screens& s) {
    auto& player = Player::Instance();
    if (!qmbench::StartToLevel(gGame)) return "the game did not reach level 1";

    // Level 1 as a new player meets it: the tutorial over the board.
    if (!qmbench::RunUntil(GuideShown, 900)) return "level 1's tutorial did not show";
    for (int i = 0; i < 120; ++i) player.RunFrame();
    const auto [from, to] = GuideMgr::Instance().GuideUI()->GetScreenPos();
    ScriptedInput::Swipe(from, to, 4.0);
    for (int i = 0; i < 50; ++i) player.RunFrame();
    if (!GuideShown()) return "level 1's tutorial went during the swipe";
    s.screen[kLevel1Tutorial] = Take();
    qmbench::RunUntil([] { return !ScriptedInput::Busy(); });

    // Every word, as the tutorial guides them, to the settle screen.
    auto* level = gGame.app->Level();
    const auto lines = level->GetWordMap()->Lines;
    for (const auto& line : lines) {
        qmbench::RunUntil([] { return !GuideMgr::Instance().IsGuiding() || GuideShown(); });
        if (!qmbench::SwipeLine(line, 0.3)) break;
        qmbench::RunUntil([] { return !ScriptedInput::Busy(); });
        for (int i = 0; i < 30; ++i) player.RunFrame();
    }
    if (!qmbench::RunUntil([] { return GameApp::Instance().IsInSettle(); }, 1200)) return "level 1 did not settle";
    for (int i = 0; i < 600; ++i) player.RunFrame();  // its coins and badges land
    s.screen[kSettle] = Take();

    // On to level 2, and back from it to the home.
    if (!qmbench::Click("btn_Play") || !qmbench::RunUntil([] { return qmbench::LevelWindow() != nullptr; })) {
        return "the settle screen's play did not open level 2";
    }
    for (int i = 0; i < 120; ++i) player.RunFrame();
    if (!qmbench::Click("SkinnedButton")) return "level 2's back button did not take";
    for (int i = 0; i < 240; ++i) player.RunFrame();
    if (qmbench::LevelWindow()) return "level 2 did not go back to the home";
    s.screen[kHome] = Take();

    // Level 15 from the home's play, a player who passed the ones before.
    DataCenter::Instance().PassClassicLevel(14);
    if (!qmbench::Click("btn_Play") || !qmbench::RunUntil([] { return qmbench::InLevel(GameApp::Instance()); })) {
        return "the home's play did not open level 15";
    }
    for (int i = 0; i < 240; ++i) player.RunFrame();
    // Its tutorial lifts the lightning out of the shade: the player taps it.
    if (GuideMgr::Instance().IsGuiding()) {
        const bool tapped = qmbench::RunUntil(GuideShown) && qmbench::Click("Dian");
        if (!tapped || !qmbench::RunUntil([] { return !GuideMgr::Instance().IsGuiding(); })) {
            return "level 15's tutorial did not end";
        }
    }
    for (int i = 0; i < 300; ++i) player.RunFrame();
    s.nothing = NoAnswer(*gGame.app->Level()->GetWordMap());
    if (!qmbench::SwipeLine(s.nothing, 4.0)) return "no board on level 15";
    for (int i = 0; i < 50; ++i) player.RunFrame();
    auto coins = UI::UIManager::Instance()->OpenWindow<UICoinEffect>();
    coins->PlayCoinFlyAnimation({540, 1200}, {90, 90}, {980, 2060}, {60, 60}, 50, [] {}, [](int) {});
    ToastManager::Instance().ShowToast("Already found");
    for (int i = 0; i < 20; ++i) player.RunFrame();
    s.screen[kLevel15] = Take();
    qmbench::RunUntil([] { return !ScriptedInput::Busy(); });
    return {};
}

void SavePicture(const DrawList& list, const std::string& name) {
    if (gPictures.empty()) return;
    std::filesystem::create_directories(gPictures);
    HeadlessRenderer picture(kWidth, kHeight);
    picture.Present(list);
    picture.SaveScreenshot(gPictures / (name + ".png"));
}

const Screens& Captured() {
    if (gScreens) return *gScreens;
    gScreens = std::make_unique<Screens>();
    Screens& s = *gScreens;
    s.failure = Play(s);
    if (s.failure.empty()) {
        for (int i = 0; i < kScreenCount; ++i) SavePicture(s.screen[i].frame, kScreenNames[i]);
    }
    return s;
}

const Screen* ScreenOf(benchmark::State& state) {
    const Screens& s = Captured();
    if (!s.failure.empty()) {
        state.SkipWithError(s.failure.c_str());
        return nullptr;
    }
    return &s.screen[state.range(0)];
}

// Another screen's full picture: drawn, it makes the rasteriser forget
// what it kept of the game's frames.
void ForgetKept() {
    static const DrawList other = [] {
        DrawList list;
        const Vector2 corners[4] = {{0, 0}, {kWidth, 0}, {kWidth, kHeight}, {0, kHeight}};
        list.AddQuad(corners, {0, 0}, {1, 1}, Color::White(), std::make_shared<Texture>(2, 2, Color32{20, 40, 60, 255}));
        return list;
    }();
    static Texture scratch(kWidth, kHeight);
    Rasterizer::Draw(other, scratch, 1);
}

void Finish(benchmark::State& state, int screen) {
    state.SetLabel(kScreenNames[screen]);
    state.counters["rss_mib"] = qmbench::ResidentMiB();
}

// The whole frame drawn again; threads 0: as the renderers draw.
void BM_WholeFrame(benchmark::State& state) {
    const Screen* screen = ScreenOf(state);
    if (!screen) return;
    HeadlessRenderer renderer(kWidth, kHeight);
    renderer.SetThreads(static_cast<int>(state.range(1)));
    // From nothing kept, as after a change of screen, through a few frames.
    ForgetKept();
    bool second = false;
    for (int i = 0; i < 6; ++i, second = !second) {
        renderer.Invalidate();
        renderer.Present(second ? screen->next : screen->frame);
    }
    for (auto _ : state) {
        renderer.Invalidate();
        renderer.Present(second ? screen->next : screen->frame);
        second = !second;
        benchmark::DoNotOptimize(renderer.FrameTexture()->Pixels().data());
    }
    state.counters["commands"] = static_cast<double>(screen->frame.Commands().size());
    Finish(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_WholeFrame)
    ->ArgsProduct({{kLevel1Tutorial, kSettle, kHome, kLevel15}, {1, 0}})
    ->ArgNames({"screen", "threads"})
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// A screen's first frame: nothing kept of an earlier one's background or
// of what lay over it (another screen drawn in between, untimed).
void BM_FirstFrame(benchmark::State& state) {
    const Screen* screen = ScreenOf(state);
    if (!screen) return;
    HeadlessRenderer renderer(kWidth, kHeight);
    for (auto _ : state) {
        state.PauseTiming();
        ForgetKept();
        renderer.Invalidate();
        state.ResumeTiming();
        renderer.Present(screen->frame);
        benchmark::DoNotOptimize(renderer.FrameTexture()->Pixels().data());
    }
    Finish(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_FirstFrame)
    ->ArgName("screen")
    ->DenseRange(0, kScreenCount - 1)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// A finger dragging: each frame it has moved on, and the renderer draws
// again what that changed.
void BM_SwipeFrame(benchmark::State& state) {
    const Screen* screen = ScreenOf(state);
    if (!screen) return;
    HeadlessRenderer renderer(kWidth, kHeight);
    renderer.Present(screen->frame);
    bool second = false;
    for (auto _ : state) {
        second = !second;
        renderer.Present(second ? screen->next : screen->frame);
        benchmark::DoNotOptimize(renderer.FrameTexture()->Pixels().data());
    }
    Finish(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_SwipeFrame)->ArgName("screen")->Arg(kLevel1Tutorial)->Arg(kLevel15)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// A whole game frame on level 15 in which nothing moves: the player's
// phases, the UI, the draw list and the renderer's comparison. A frame that
// changed is not this case, and says so.
void BM_UnchangedGameFrame(benchmark::State& state) {
    if (!Captured().failure.empty()) {
        state.SkipWithError(Captured().failure.c_str());
        return;
    }
    auto& player = Player::Instance();
    int still = 0;
    qmbench::RunUntil([&] { return (gGame.renderer->FrameChanged() ? still = 0 : ++still) >= 10; }, 1800);
    int changed = 0;
    for (auto _ : state) {
        player.RunFrame();
        changed += gGame.renderer->FrameChanged() ? 1 : 0;
    }
    if (changed > 0) state.SkipWithError("the frame changed: level 15 did not keep still");
    state.counters["rss_mib"] = qmbench::ResidentMiB();
}
BENCHMARK(BM_UnchangedGameFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// Busy frames as the game draws them: on level 15, swipe after swipe over
// cells that find nothing (0.5 s each, then a breath), every frame
// presented. Run in a process of its own, this program again, so that
// nothing the other cases keep is counted: it plays the same way to level
// 15, keeps no screen, and reports its resident memory at the start, at
// the end and at its most during the run, and the CPU time of the run, all
// threads.
struct BusyResult {
    double startMiB = 0, endMiB = 0, peakMiB = 0, cpuSeconds = 0;
    int swipes = 0;
};

double ProcessCpuSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

int BusyChild(int frames, int fd) {
    Screens s;
    s.failure = Play(s);
    BusyResult result;
    if (s.failure.empty()) {
        for (Screen& screen : s.screen) screen = {};
        auto& player = Player::Instance();
        for (int i = 0; i < 120; ++i) player.RunFrame();
        result.startMiB = qmbench::ResidentMiB();
        qmbench::ResetPeakResident();
        const double cpu = ProcessCpuSeconds();
        for (int i = 0; i < frames; ++i) {
            if (!ScriptedInput::Busy() && i % 40 == 0) {
                qmbench::SwipeLine(s.nothing, 0.5);
                ++result.swipes;
            }
            player.RunFrame();
            benchmark::DoNotOptimize(gGame.renderer->FrameTexture()->Pixels().data());
        }
        result.cpuSeconds = ProcessCpuSeconds() - cpu;
        result.endMiB = qmbench::ResidentMiB();
        result.peakMiB = qmbench::PeakResidentMiB();
        (void)!::write(fd, &result, sizeof result);
    }
    gGame.End();
    return s.failure.empty() ? 0 : 1;
}

void BM_BusyFrames(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(0));
    BusyResult result;
    for (auto _ : state) {
        int fds[2];
        if (::pipe(fds) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        const std::string framesArg = "--busy_child=" + std::to_string(frames);
        const std::string fdArg = "--busy_fd=" + std::to_string(fds[1]);
        std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        char* argv[] = {self.data(), const_cast<char*>(framesArg.c_str()), const_cast<char*>(fdArg.c_str()), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        // The game's log is not this program's output.
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        const int rc = ::posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        const bool read = rc == 0 && ::read(fds[0], &result, sizeof result) == static_cast<ssize_t>(sizeof result);
        ::close(fds[0]);
        int status = 0;
        if (rc == 0) ::waitpid(pid, &status, 0);
        if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the busy frames' process failed");
            return;
        }
        state.SetIterationTime(result.cpuSeconds);
    }
    state.counters[qmbench::FrameCostReporter::kFramesPerIteration] = frames;
    state.counters["swipes"] = result.swipes;
    state.counters["cpu_ms_per_frame"] = result.cpuSeconds * 1000.0 / frames;
    state.counters["rss_start_mib"] = result.startMiB;
    state.counters["rss_end_mib"] = result.endMiB;
    state.counters["rss_peak_mib"] = result.peakMiB;
    state.counters["rss_growth_mib"] = result.endMiB - result.startMiB;
}

// Level 15's busy frame with a debug box over it and without, frames in
// pairs a frame apart, as a swipe's follow each other: the swipe began on
// the board before the box opened over it. Each box opens after the
// screens above are taken, so it is in none of them, and is closed again
// before the next one opens.
struct BoxFrames {
    std::string failure;
    DrawList without, without2, with, with2;
    double passMs = 0;  // the immediate-mode box's own GUI pass, CPU per pass
};

void FillConsole() {
    if (!Pryglass::Box::LogCache::LOGEntries().empty()) return;
    Pryglass::Box::LogCache::SetIsEnable(true);
    for (int i = 0; i < 10000; ++i) {
        Pryglass::Box::LogCache::PushLog(4, "Bench", "line " + std::to_string(i) + " of the console's cache",
                                         std::nullopt);
    }
}

// Opens a box on its console over level 15's swipe: `open` gives the object
// that shows the box (none: it failed, `b.failure` says why), `close` ends it.
BoxFrames CaptureUnderBox(const std::function<GameObject*(BoxFrames&)>& open, const std::function<void()>& close) {
    BoxFrames b;
    const Screens& s = Captured();
    if (!s.failure.empty()) {
        b.failure = s.failure;
        return b;
    }
    auto& player = Player::Instance();
    FillConsole();
    // The swipe begins on the board, before the box opens: the game keeps
    // it, and draws it under the box.
    if (!qmbench::SwipeLine(s.nothing, 4.0)) {
        b.failure = "no board on level 15";
        return b;
    }
    for (int i = 0; i < 20; ++i) player.RunFrame();
    GameObject* shown = open(b);
    if (!shown) return b;
    for (int i = 0; i < 40; ++i) player.RunFrame();  // an enter animation is over
    shown->SetActive(false);
    player.RunFrame();
    b.without = UIRenderer::Instance().Frame();
    player.RunFrame();
    b.without2 = UIRenderer::Instance().Frame();
    shown->SetActive(true);
    player.RunFrame();
    b.with = UIRenderer::Instance().Frame();
    player.RunFrame();
    b.with2 = UIRenderer::Instance().Frame();
    if (auto* host = Pryglass::Box::ObsoleteDebugBox::Instance()) {
        constexpr int kPasses = 50;
        const double before = ProcessCpuSeconds();
        for (int i = 0; i < kPasses; ++i) host->RunPass();
        b.passMs = (ProcessCpuSeconds() - before) * 1000.0 / kPasses;
    }
    close();
    qmbench::RunUntil([] { return !ScriptedInput::Busy(); });
    if (b.failure.empty() && b.with.Commands().size() <= b.without.Commands().size()) {
        b.failure = "the box did not open over the busy frame";
    }
    return b;
}

const BoxFrames& WithBox() {
    static const BoxFrames frames = CaptureUnderBox(
        [](BoxFrames& b) -> GameObject* {
            Pryglass::DebugBoxToolKit::Run({0, 0});
            SettleBackgroundWork();
            for (int i = 0; i < 3; ++i) Player::Instance().RunFrame();
            auto* box = Pryglass::DebugBoxToolKit::Debugger();
            if (!box) {
                b.failure = "the debug box did not open";
                return nullptr;
            }
            box->ExpandPanel();
            const auto tabs = box->Tabs();
            for (std::size_t i = 0; i < tabs.size(); ++i) {
                if (tabs[i]->text == "系统日志") box->SelectTab(static_cast<int>(i));
            }
            return Pryglass::DebugBoxToolKit::Overlay()->GetGameObject();
        },
        [] { Pryglass::DebugBoxToolKit::CloseAll(); });
    return frames;
}

// The immediate-mode box expanded on its console.
const BoxFrames& WithLegacyBox() {
    WithBox();  // first, so each box is measured alone
    static const BoxFrames frames = CaptureUnderBox(
        [](BoxFrames& b) -> GameObject* {
            Pryglass::Box::ObsoleteDebugBox::Run();  // past the store gate, as the other box above
            SettleBackgroundWork();
            for (int i = 0; i < 3; ++i) Player::Instance().RunFrame();
            auto* host = Pryglass::Box::ObsoleteDebugBox::Instance();
            auto* window = host ? host->FindWindow<Pryglass::Box::DebugWindow>() : nullptr;
            if (!window) {
                b.failure = "the immediate-mode box did not open";
                return nullptr;
            }
            const auto& panels = window->DebugPanels();
            for (std::size_t i = 0; i < panels.size(); ++i) {
                if (panels[i]->Title() == "系统日志") window->OpenDebugPanel(static_cast<int>(i));
            }
            if (!window->Selected()) {
                b.failure = "the immediate-mode box has no console";
                return nullptr;
            }
            return host->GetGameObject();
        },
        [] { Pryglass::Box::ObsoleteDebugBox::Shutdown(); });
    return frames;
}

void PresentBoxFrames(benchmark::State& state, const BoxFrames& b, const char* label, const char* picture) {
    if (!b.failure.empty()) {
        state.SkipWithError(b.failure.c_str());
        return;
    }
    const bool box = state.range(0) != 0;
    const DrawList& first = box ? b.with : b.without;
    const DrawList& second = box ? b.with2 : b.without2;
    if (box) SavePicture(first, picture);
    HeadlessRenderer renderer(kWidth, kHeight);
    ForgetKept();
    bool other = false;
    for (int i = 0; i < 6; ++i, other = !other) {
        renderer.Invalidate();
        renderer.Present(other ? second : first);
    }
    for (auto _ : state) {
        renderer.Invalidate();
        renderer.Present(other ? second : first);
        other = !other;
        benchmark::DoNotOptimize(renderer.FrameTexture()->Pixels().data());
    }
    // The same picture as each command drawn alone, nothing skipped or kept.
    Texture alone(kWidth, kHeight, HeadlessRenderer::ClearColor);
    for (const DrawCommand& c : (other ? second : first).Commands()) Rasterizer::Draw(c, alone);
    renderer.Invalidate();
    renderer.Present(other ? second : first);
    if (renderer.FrameTexture()->Pixels() != alone.Pixels()) {
        state.SkipWithError("the frame drawn differs from its commands drawn one at a time");
        return;
    }
    state.SetLabel(box ? label : "level15 busy");
    state.counters["commands"] = static_cast<double>(first.Commands().size());
    state.counters["rss_mib"] = qmbench::ResidentMiB();
    if (box && b.passMs > 0) state.counters["gui_pass_cpu_ms"] = b.passMs;
}

void BM_BoxFrame(benchmark::State& state) {
    PresentBoxFrames(state, WithBox(), "level15 busy under the box on its console", "level15_box");
}
BENCHMARK(BM_BoxFrame)->ArgName("box")->Arg(0)->Arg(1)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_LegacyBoxFrame(benchmark::State& state) {
    PresentBoxFrames(state, WithLegacyBox(), "level15 busy under the immediate-mode box on its console", "level15_legacy_box");
}
BENCHMARK(BM_LegacyBoxFrame)->ArgName("box")->Arg(0)->Arg(1)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const std::string child = qmbench::TakeFlag(argc, argv, "busy_child", "");
    if (!child.empty()) return BusyChild(std::stoi(child), std::stoi(qmbench::TakeFlag(argc, argv, "busy_fd", "-1")));
    const int busyFrames = std::stoi(qmbench::TakeFlag(argc, argv, "busy_frames", "60000"));
    gPictures = qmbench::TakeFlag(argc, argv, "pictures", "");
    benchmark::RegisterBenchmark("BM_BusyFrames", BM_BusyFrames)
        ->Arg(busyFrames)
        ->ArgName("frames")
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kSecond);
    return qmbench::RunFrameBenchmarks(argc, argv, [] {
        gGame.End();
        gScreens.reset();
    });
}
