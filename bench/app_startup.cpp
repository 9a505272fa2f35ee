// Start-up of the game to the first frame of classic level 1, headless at
// the design size on a fresh data folder, as a player's first start goes:
// the splash, the loading bar, the home screen's way into the level, on a
// manual clock of 1/60 s a frame (the waits cost their frames, not their
// time). Each iteration is a fresh process, so nothing is warm; the time
// reported is that process's CPU time, all threads. Then one frame in
// level 1 once it has opened.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "support/GameToLevel.h"

namespace {

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

struct ChildResult {
    int frames = -1;  // run to reach the level; -1: never reached
    double wall = 0;
};

void BM_StartupToFirstLevelFrame(benchmark::State& state) {
    double frames = 0, wall = 0, cpu = 0;
    for (auto _ : state) {
        int fds[2];
        if (::pipe(fds) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            auto begin = std::chrono::steady_clock::now();
            qmbench::Game game;
            ChildResult result;
            if (qmbench::StartToLevel(game)) result.frames = game.frames;
            result.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
            (void)!::write(fds[1], &result, sizeof result);
            std::filesystem::remove_all(game.data);
            ::_exit(0);  // no teardown: the process ends here
        }
        ::close(fds[1]);
        ChildResult result;
        const bool read = pid > 0 && ::read(fds[0], &result, sizeof result) == static_cast<ssize_t>(sizeof result);
        ::close(fds[0]);
        int status = 0;
        rusage usage{};
        if (pid > 0) ::wait4(pid, &status, 0, &usage);
        std::filesystem::remove_all(std::filesystem::temp_directory_path() / ("quillmarsh_bench_" + std::to_string(pid)));
        if (!read || result.frames < 0) {
            state.SkipWithError("start-up never reached level 1");
            return;
        }
        const double seconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
        state.SetIterationTime(seconds);
        cpu += seconds;
        frames += result.frames;
        wall += result.wall;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["frames"] = frames / n;
    state.counters["wall_s"] = wall / n;
    state.counters["cpu_ms_per_frame"] = frames > 0 ? cpu * 1000.0 / frames : 0.0;
}
BENCHMARK(BM_StartupToFirstLevelFrame)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// One frame of the level once it has opened (in this process, after the
// start-ups above, which ran in children).
void BM_FrameInRun(benchmark::State& state) {
    static qmbench::Game game;
    static const bool started = qmbench::StartToLevel(game);
    if (!started) {
        state.SkipWithError("start-up never reached level 1");
        return;
    }
    auto& player = engine::Player::Instance();
    for (int i = 0; i < 120; ++i) player.RunFrame();  // the level's opening is over
    for (auto _ : state) player.RunFrame();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameInRun)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    engine::Player::Instance().SendQuit();
    return 0;
}
