// Cost of drawing one 1080 x 2135 frame.
//
// The game's own frames: classic level 1 as it opens, and a busy one (a
// swipe in progress with its bubble, a coin flight, a toast), each drawn
// whole by our rasteriser and by SDL2's software renderer from the same
// draw list, side by side, with the ratios printed at the end; CPU time of
// every thread of the process. The busy frame alternates with the frame
// after it, as a swipe's frames follow each other; the fresh ones are a
// screen's first frame, its background not kept from before. Then what a frame
// costs the headless renderer when nothing changed, and while a swipe
// drags.
//
// A synthetic screen: a full background picture, panels, a letter grid
// with its letters, lines of text, buttons (one grey), an additive glow
// and, optionally, the tutorial's dimming layer with a feathered hole.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "debugbox/DebugBoxToolKit.h"
#include "debugbox/DebugController.h"
#include "debugbox/LogCache.h"
#include "debugbox/UIFactory.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/SdlDrawer.h"
#include "engine/tasks/BackgroundWork.h"
#include "engine/ui/UIRenderer.h"
#include "game/ui/shell/ToastManager.h"
#include "game/ui/effects/UICoinEffectView.h"
#include "game/ui/window/UIManager.h"
#include "support/GameToLevel.h"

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

// A whole frame, as after a change of screen (every frame is drawn anew).
void BM_HeadlessPresent(benchmark::State& state) {
    DrawList list = BuildFrame(false);
    HeadlessRenderer renderer(kWidth, kHeight);
    for (auto _ : state) {
        renderer.Invalidate();
        renderer.Present(list);
        benchmark::DoNotOptimize(renderer.FrameTexture()->Pixels().data());
    }
}
BENCHMARK(BM_HeadlessPresent)->UseRealTime()->Unit(benchmark::kMillisecond);

// The game's frames, captured once.
struct GameFrames {
    bool ok = false;
    DrawList level;   // level 1, nothing moving
    DrawList busy;    // a swipe, a coin flight, a toast
    DrawList busy2;   // the same a frame later: the finger moved on
};

const GameFrames& Frames() {
    static GameFrames frames = [] {
        GameFrames f;
        static qmbench::Game game;
        if (!qmbench::StartToLevel(game)) return f;
        auto& player = Player::Instance();
        for (int i = 0; i < 120; ++i) player.RunFrame();  // the level's opening is over
        f.level = UIRenderer::Instance().Frame();
        // Down on the second column's C, then slowly on towards its W (screen
        // points, y up).
        ScriptedInput::Swipe({420, 2135 - 1006}, {420, 2135 - 1715}, 4.0);
        for (int i = 0; i < 50; ++i) player.RunFrame();
        auto coins = UI::UIManager::Instance()->OpenWindow<UICoinEffect>();
        coins->PlayCoinFlyAnimation({540, 1200}, {90, 90}, {980, 2060}, {60, 60}, 50, [] {}, [](int) {});
        ToastManager::Instance().ShowToast("Already found");
        for (int i = 0; i < 20; ++i) player.RunFrame();
        f.busy = UIRenderer::Instance().Frame();
        player.RunFrame();
        f.busy2 = UIRenderer::Instance().Frame();
        f.ok = !f.level.Commands().empty() && !f.busy.Commands().empty();
        return f;
    }();
    return frames;
}

const DrawList* GameFrame(int which) {
    const GameFrames& f = Frames();
    if (!f.ok) return nullptr;
    return which == 0 ? &f.level : &f.busy;
}

const char* FrameName(int which) { return which == 0 ? "level1" : "busy"; }

// Another screen's full picture: drawn, it makes the rasteriser forget
// what it kept of the game's frames.
const DrawList& OtherScreen() {
    static const DrawList other = [] {
        DrawList list;
        const Vector2 corners[4] = {{0, 0}, {kWidth, 0}, {kWidth, kHeight}, {0, kHeight}};
        list.AddQuad(corners, {0, 0}, {1, 1}, Color::White(), std::make_shared<Texture>(2, 2, Color32{20, 40, 60, 255}));
        return list;
    }();
    return other;
}

void ForgetKept() {
    static Texture scratch(kWidth, kHeight);
    Rasterizer::Draw(OtherScreen(), scratch, 1);
}

// Whole frames by our rasteriser; threads 0: as the renderers draw. The
// busy frame alternates with the one after it, as a swipe's frames follow
// each other (what stays the same under the finger is kept between them).
void BM_GameFrameOurs(benchmark::State& state) {
    const int which = static_cast<int>(state.range(0));
    const DrawList* list = GameFrame(which);
    if (!list) {
        state.SkipWithError("the game did not reach level 1");
        return;
    }
    const DrawList* next = which == 1 ? &Frames().busy2 : list;
    // As the headless renderer draws a whole frame: cleared, then drawn.
    HeadlessRenderer renderer(kWidth, kHeight);
    renderer.SetThreads(static_cast<int>(state.range(1)));
    // From nothing kept, as after a change of screen, through a few frames.
    ForgetKept();
    bool second = false;
    for (int i = 0; i < 6; ++i, second = !second) {
        renderer.Invalidate();
        renderer.Present(second ? *next : *list);
    }
    for (auto _ : state) {
        renderer.Invalidate();
        renderer.Present(second ? *next : *list);
        second = !second;
        benchmark::DoNotOptimize(renderer.FrameTexture()->Pixels().data());
    }
    state.SetLabel(FrameName(which));
    state.counters["commands"] = static_cast<double>(list->Commands().size());
}
BENCHMARK(BM_GameFrameOurs)
    ->ArgsProduct({{0, 1}, {1, 0}})
    ->ArgNames({"frame", "threads"})
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// The busy frame under the debug box expanded on its console, 10,000 lines
// in its cache, and the same moment with the box hidden: what the box adds to
// a frame. Frames in pairs, a frame apart, as a swipe's follow each other.
struct BoxFrames {
    bool ok = false;
    DrawList without, without2, with, with2;
};

const BoxFrames& WithBox() {
    static BoxFrames b = [] {
        BoxFrames b;
        if (!Frames().ok) return b;
        auto& player = Player::Instance();
        Pryglass::Box::LogCache::SetIsEnable(true);
        for (int i = 0; i < 10000; ++i) {
            Pryglass::Box::LogCache::PushLog(4, "Bench", "line " + std::to_string(i) + " of the console's cache",
                                             std::nullopt);
        }
        Pryglass::DebugBoxToolKit::Run({0, 0});
        SettleBackgroundWork();
        for (int i = 0; i < 3; ++i) player.RunFrame();
        auto* box = Pryglass::DebugBoxToolKit::Debugger();
        if (!box) return b;
        box->ExpandPanel();
        const auto tabs = box->Tabs();
        for (std::size_t i = 0; i < tabs.size(); ++i) {
            if (tabs[i]->text == "系统日志") box->SelectTab(static_cast<int>(i));
        }
        for (int i = 0; i < 40; ++i) player.RunFrame();  // the enter animation is over
        auto* overlay = Pryglass::DebugBoxToolKit::Overlay()->GetGameObject();
        overlay->SetActive(false);
        player.RunFrame();
        b.without = UIRenderer::Instance().Frame();
        player.RunFrame();
        b.without2 = UIRenderer::Instance().Frame();
        overlay->SetActive(true);
        player.RunFrame();
        b.with = UIRenderer::Instance().Frame();
        player.RunFrame();
        b.with2 = UIRenderer::Instance().Frame();
        Pryglass::DebugBoxToolKit::CloseAll();
        player.RunFrame();
        b.ok = b.with.Commands().size() > b.without.Commands().size();
        return b;
    }();
    return b;
}

void BM_BoxFrame(benchmark::State& state) {
    const BoxFrames& b = WithBox();
    if (!b.ok) {
        state.SkipWithError("the box did not open over the busy frame");
        return;
    }
    const bool box = state.range(0) != 0;
    const DrawList& first = box ? b.with : b.without;
    const DrawList& second = box ? b.with2 : b.without2;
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
    state.SetLabel(box ? "busy under the box on its console" : "busy");
    state.counters["commands"] = static_cast<double>(first.Commands().size());
}
BENCHMARK(BM_BoxFrame)->ArgName("box")->Arg(0)->Arg(1)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// The first frame of a screen: nothing kept of an earlier one's background
// or of what lay over it (another screen's picture drawn in between,
// untimed), so the background too is drawn from its picture; text still
// finds its coverage.
void BM_GameFrameFresh(benchmark::State& state) {
    const int which = static_cast<int>(state.range(0));
    const DrawList* list = GameFrame(which);
    if (!list) {
        state.SkipWithError("the game did not reach level 1");
        return;
    }
    HeadlessRenderer renderer(kWidth, kHeight);
    renderer.SetThreads(1);
    for (auto _ : state) {
        state.PauseTiming();
        ForgetKept();
        renderer.Invalidate();
        state.ResumeTiming();
        renderer.Present(*list);
        benchmark::DoNotOptimize(renderer.FrameTexture()->Pixels().data());
    }
    state.SetLabel(FrameName(which));
}
BENCHMARK(BM_GameFrameFresh)->ArgNames({"frame"})->Arg(0)->Arg(1)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// The same lists through SDL's software renderer into a surface, pictures
// uploaded once (as a window keeps them).
void BM_GameFrameSdl(benchmark::State& state) {
    const DrawList* list = GameFrame(static_cast<int>(state.range(0)));
    if (!list) {
        state.SkipWithError("the game did not reach level 1");
        return;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        state.SkipWithError(SDL_GetError());
        if (surface) SDL_FreeSurface(surface);
        return;
    }
    {
        SdlDrawer drawer(renderer);
        for (auto _ : state) {
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            drawer.Draw(*list, kWidth, kHeight, {0, 0, kWidth, kHeight});
            SDL_RenderFlush(renderer);
            benchmark::DoNotOptimize(surface->pixels);
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    state.SetLabel(FrameName(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_GameFrameSdl)->ArgNames({"frame"})->Arg(0)->Arg(1)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// A frame in which nothing changed: the renderer compares and draws nothing.
void BM_UnchangedFrame(benchmark::State& state) {
    const DrawList* list = GameFrame(0);
    if (!list) {
        state.SkipWithError("the game did not reach level 1");
        return;
    }
    HeadlessRenderer renderer(kWidth, kHeight);
    renderer.Present(*list);
    for (auto _ : state) {
        renderer.Present(*list);
        benchmark::DoNotOptimize(renderer.FrameChanged());
    }
}
BENCHMARK(BM_UnchangedFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// A swipe dragging: each frame the finger has moved on, and the renderer
// draws again what that changed.
void BM_SwipeFrame(benchmark::State& state) {
    const GameFrames& f = Frames();
    if (!f.ok) {
        state.SkipWithError("the game did not reach level 1");
        return;
    }
    HeadlessRenderer renderer(kWidth, kHeight);
    renderer.Present(f.busy);
    bool second = false;
    for (auto _ : state) {
        second = !second;
        renderer.Present(second ? f.busy2 : f.busy);
        benchmark::DoNotOptimize(renderer.FrameTexture()->Pixels().data());
    }
}
BENCHMARK(BM_SwipeFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// Keeps each run's CPU time per iteration, to print ours against SDL's.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) cpu_[run.benchmark_name()] = run.GetAdjustedCPUTime();
        }
    }
    void PrintRatios() const {
        auto without = cpu_.find("BM_BoxFrame/box:0/process_time");
        auto with = cpu_.find("BM_BoxFrame/box:1/process_time");
        if (without != cpu_.end() && with != cpu_.end()) {
            std::printf("\nThe busy frame under the debug box on its console %.2f ms, without it %.2f ms: %.2f x\n",
                        with->second, without->second, with->second / without->second);
        }
        std::printf("\nOur rasteriser against SDL's software renderer, CPU time of the process per frame:\n");
        for (int frame = 0; frame < 2; ++frame) {
            std::string sdl = "BM_GameFrameSdl/frame:" + std::to_string(frame) + "/process_time";
            auto s = cpu_.find(sdl);
            if (s == cpu_.end()) continue;
            for (int threads : {1, 0}) {
                auto o = cpu_.find("BM_GameFrameOurs/frame:" + std::to_string(frame) + "/threads:" + std::to_string(threads) +
                                   "/process_time");
                if (o == cpu_.end()) continue;
                std::printf("  %-7s ours (%s) %.2f ms, SDL %.2f ms: %.2f of SDL's\n", FrameName(frame),
                            threads == 1 ? "one thread" : "pool", o->second, s->second, o->second / s->second);
            }
            auto f = cpu_.find("BM_GameFrameFresh/frame:" + std::to_string(frame) + "/process_time");
            if (f != cpu_.end()) {
                std::printf("  %-7s ours (first frame of a screen) %.2f ms, SDL %.2f ms: %.2f of SDL's\n", FrameName(frame), f->second,
                            s->second, f->second / s->second);
            }
        }
    }

private:
    std::map<std::string, double> cpu_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    Player::Instance().SendQuit();
    return 0;
}
