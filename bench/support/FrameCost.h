#pragma once
// What every frame benchmark prints beside its own figures, so that a
// figure means the same on any machine: the CPU time of the whole process
// (all its threads) to write one full frame of width x height x 4 bytes
// and to copy one, measured in the same run, every figure as a multiple of
// that frame write, and the process's resident memory.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace qmbench {

// The most resident memory of the process since it started or since
// ResetPeakResident, in MiB.
inline double PeakResidentMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;  // in kB
    }
    return 0;
}
inline void ResetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The resident memory of the process now, in MiB.
inline double ResidentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Arguments: width, height.
inline void BM_FrameWrite(benchmark::State& state) {
    const auto bytes = static_cast<std::size_t>(state.range(0) * state.range(1) * 4);
    std::vector<unsigned char> frame(bytes, 1);
    int value = 0;
    for (auto _ : state) {
        std::memset(frame.data(), ++value & 255, bytes);
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

inline void BM_FrameCopy(benchmark::State& state) {
    const auto bytes = static_cast<std::size_t>(state.range(0) * state.range(1) * 4);
    std::vector<unsigned char> from(bytes, 1), to(bytes, 2);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
        ++from[0];
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

// Registers the two baselines of a frame of width x height; before the
// benchmark's own cases, they run first.
#define QM_FRAME_BASELINES(width, height)                                                                                   \
    BENCHMARK(qmbench::BM_FrameWrite)->Args({width, height})->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);     \
    BENCHMARK(qmbench::BM_FrameCopy)->Args({width, height})->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)

// The console's table, then every case's process CPU time per iteration
// (the median, with repetitions) against the frame write's.
class FrameCostReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, as the library's own reporter does.
    FrameCostReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    // The counter by which a case that runs many frames as one iteration
    // says how many.
    static constexpr const char* kFramesPerIteration = "frames";

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            // One figure a case: its run, or with repetitions their median.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!median && (run.run_type != Run::RT_Iteration || run.repetitions > 1)) continue;
            const std::string name = run.run_name.str();
            // A case timed by hand reports the CPU time it measured (of a
            // child process, say) as its time.
            double seconds =
                (name.find("/manual_time") != std::string::npos ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime()) *
                Scale(run.time_unit);
            // A run of many frames as one iteration says how many: its figure is a frame's.
            if (auto frames = run.counters.find(kFramesPerIteration); frames != run.counters.end() && frames->second.value > 0) {
                seconds /= frames->second.value;
                perFrame_.insert(name);
            }
            if (name.find("BM_FrameWrite/") != std::string::npos) {
                write_ = seconds;
            } else {
                if (name.find("BM_FrameCopy/") != std::string::npos) copy_ = seconds;
                if (!seconds_.count(name)) order_.push_back(name);
                seconds_[name] = seconds;
            }
        }
    }

    void PrintRatios() const {
        if (write_ <= 0) {
            std::printf("\nNo frame write was measured: no ratios.\n");
            return;
        }
        std::printf("\nProcess CPU time (all threads) per iteration, as a multiple of one frame write (%.3f ms",
                    write_ * 1e3);
        if (copy_ > 0) std::printf("; a frame copy %.3f ms", copy_ * 1e3);
        std::printf("):\n");
        for (const std::string& name : order_) {
            const double s = seconds_.at(name);
            std::printf("  %-70s %10.3f ms %9.2f frame writes%s\n", name.c_str(), s * 1e3, s / write_,
                        perFrame_.count(name) ? " (a frame of the run)" : "");
        }
        std::printf("Resident memory at the end: %.1f MiB\n", ResidentMiB());
    }

private:
    static double Scale(benchmark::TimeUnit unit) {
        switch (unit) {
            case benchmark::kNanosecond: return 1e-9;
            case benchmark::kMicrosecond: return 1e-6;
            case benchmark::kMillisecond: return 1e-3;
            case benchmark::kSecond: return 1.0;
        }
        return 1.0;
    }

    double write_ = 0, copy_ = 0;
    std::vector<std::string> order_;
    std::map<std::string, double> seconds_;
    std::set<std::string> perFrame_;
};

// Takes "--NAME=VALUE" out of the arguments (before the library reads
// them): its value, or `otherwise` when it is not there.
inline std::string TakeFlag(int& argc, char** argv, const std::string& name, std::string otherwise) {
    const std::string prefix = "--" + name + "=";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], prefix.c_str(), prefix.size()) != 0) continue;
        std::string value = argv[i] + prefix.size();
        for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
        --argc;
        return value;
    }
    return otherwise;
}

// A frame benchmark's main: runs the cases through the reporter, prints the
// ratios, then `end` (the game's teardown, before the program's statics go).
template <class End>
int RunFrameBenchmarks(int argc, char** argv, End end) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    FrameCostReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    end();
    std::fflush(stdout);
    return 0;
}

}  // namespace qmbench
