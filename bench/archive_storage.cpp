#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "archive/Archives.h"
#include "engine/core/AppInfo.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/Record.h"

namespace {

using namespace Plinthar::Archive;

// About 4 KB of JSON, shaped like the strategies' reported-event records.
struct ReportedEvents {
    std::string UserId;
    long long UpdatedAt = 0;
    std::map<std::string, int> Counts;
    std::vector<std::string> Reported;
    QM_FIELDS(ReportedEvents, UserId, UpdatedAt, Counts, Reported)
};

ReportedEvents FourKilobytes() {
    ReportedEvents r;
    r.UserId = "5c1f3a9e-77d2-4b8e-9a61-0f3e2d4c5b6a";
    r.UpdatedAt = 1760000000000;
    for (int i = 0; i < 100; ++i) r.Counts["event_level_pass_" + std::to_string(i)] = i * 7;
    for (int i = 0; i < 60; ++i) r.Reported.push_back("strategy_" + std::to_string(i) + "_ad_show");
    return r;
}

// The main thread's side of the process: the dispatcher on this thread and
// a data folder of its own.
class Storage {
public:
    Storage() : folder_(std::filesystem::temp_directory_path() / "qm-bench-archive") {
        std::filesystem::create_directories(folder_);
        engine::AppInfo::SetPersistentDataPath(folder_.string());
        engine::MainThreadDispatcher::Instance().BindToCurrentThread();
    }
    ~Storage() {
        ArchiveCache::Reset();
        std::filesystem::remove_all(folder_);
    }

private:
    std::filesystem::path folder_;
};

void BM_EncodeJsonRecord4KB(benchmark::State& state) {
    auto record = FourKilobytes();
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto text = JsonCodec::Encode(record);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeJsonRecord4KB);

// One Save of a JSON archive from the call to its completion: encoding on
// the main thread, the backup move, the atomic write with its flushes to
// disk on a worker, and the resumption in the main thread's drain.
void BM_SaveJsonArchive4KB(benchmark::State& state) {
    Storage storage;
    auto archive = Archives::GetJsonArchive<ReportedEvents>("Cv_Strategy_Reported_Events");
    archive->SetValue(FourKilobytes());
    auto& dispatcher = engine::MainThreadDispatcher::Instance();
    for (auto _ : state) {
        ++archive->MemoryValue()->UpdatedAt;
        auto saved = archive->Save();
        while (!saved.IsCompleted()) dispatcher.Drain();
        if (!saved.Result()) state.SkipWithError("the save failed");
    }
}
BENCHMARK(BM_SaveJsonArchive4KB)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
