// Start-up of the game to the first frame of classic level 1, headless at
// the design size, on a manual clock of 1/60 s a frame (the waits cost
// their frames, not their time): the splash, the loading bar and the way
// into the level. Fresh: a new player on an empty data folder, whose
// privacy window is answered as soon as it shows. Existing: a returning
// player on the folder a fresh start left, from the home's play. Each
// iteration is a fresh process, so nothing is warm; the time reported is
// that process's CPU time, all threads. Then one frame in level 1 once it
// has opened, with the frame write of the same run to compare.
// --startups=N sets the start-ups of each kind (3).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "support/FrameCost.h"
#include "support/GameToLevel.h"

namespace {

QM_FRAME_BASELINES(1080, 2135);

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

struct ChildResult {
    int frames = -1;  // run to reach the level; -1: never reached
    double wall = 0;
    double cpu = 0;  // seconds, every thread of the child, to the level
};

struct Child {
    bool ok = false;
    ChildResult result;
};

// One start-up in a child process on `data`; the folder stays for a later
// start when `keep`.
Child StartInChild(const std::filesystem::path& data, bool keep) {
    Child child;
    int fds[2];
    if (::pipe(fds) != 0) return child;
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        auto begin = std::chrono::steady_clock::now();
        ChildResult result;
        {
            qmbench::Game game;
            if (qmbench::StartToLevel(game, {data, keep})) result.frames = game.frames;
            rusage usage{};
            ::getrusage(RUSAGE_SELF, &usage);
            result.cpu = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
            result.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
            (void)!::write(fds[1], &result, sizeof result);
            // As a player leaves it, untimed: the records written, the game ended.
            game.End();
        }
        ::_exit(0);  // no further teardown: the process ends here
    }
    ::close(fds[1]);
    const bool read = pid > 0 && ::read(fds[0], &child.result, sizeof child.result) == static_cast<ssize_t>(sizeof child.result);
    ::close(fds[0]);
    int status = 0;
    if (pid > 0) ::waitpid(pid, &status, 0);
    child.ok = read && child.result.frames >= 0;
    return child;
}

// Argument 0: a fresh data folder; 1: an existing one.
void BM_StartupToFirstLevelFrame(benchmark::State& state) {
    const bool existing = state.range(0) != 0;
    const auto data = std::filesystem::temp_directory_path() / ("quillmarsh_bench_startup_" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    if (existing && !StartInChild(data, true).ok) {
        state.SkipWithError("the first start, which makes the folder, never reached level 1");
        return;
    }
    double frames = 0, wall = 0, cpu = 0;
    for (auto _ : state) {
        if (!existing) std::filesystem::remove_all(data);
        const Child child = StartInChild(data, existing);
        if (!child.ok) {
            state.SkipWithError("start-up never reached level 1");
            break;
        }
        state.SetIterationTime(child.result.cpu);
        cpu += child.result.cpu;
        frames += child.result.frames;
        wall += child.result.wall;
    }
    std::filesystem::remove_all(data);
    const double n = static_cast<double>(state.iterations());
    state.SetLabel(existing ? "existing folder" : "fresh folder");
    state.counters["frames_to_level"] = frames / n;
    state.counters["wall_s"] = wall / n;
    state.counters["cpu_ms_per_frame"] = frames > 0 ? cpu * 1000.0 / frames : 0.0;
}

// One frame of the level once it has opened (in this process, after the
// start-ups above, which ran in children).
qmbench::Game gGame;

void BM_FrameInRun(benchmark::State& state) {
    static const bool started = qmbench::StartToLevel(gGame);
    if (!started) {
        state.SkipWithError("start-up never reached level 1");
        return;
    }
    auto& player = engine::Player::Instance();
    for (int i = 0; i < 120; ++i) player.RunFrame();  // the level's opening is over
    for (auto _ : state) player.RunFrame();
    state.SetItemsProcessed(state.iterations());
    state.counters["rss_mib"] = qmbench::ResidentMiB();
}

}  // namespace

int main(int argc, char** argv) {
    const int startups = std::stoi(qmbench::TakeFlag(argc, argv, "startups", "3"));
    benchmark::RegisterBenchmark("BM_StartupToFirstLevelFrame", BM_StartupToFirstLevelFrame)
        ->ArgName("existing")
        ->Arg(0)
        ->Arg(1)
        ->Iterations(startups)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    // After them: the children must not inherit a game already running.
    benchmark::RegisterBenchmark("BM_FrameInRun", BM_FrameInRun)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
    return qmbench::RunFrameBenchmarks(argc, argv, [] { gGame.End(); });
}
